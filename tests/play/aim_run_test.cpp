// Scripted runs on real levels: random valid aims, each shot released where the player aimed,
// and the cell it lands in compared with the cell the landing preview predicted for that aim.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <tuple>

#include "engine/random.h"
#include "field/CheckMeshMove.h"
#include "field/GameBallPositionData.h"
#include "field/LockLevelRounded.h"
#include "field/MGameSwitch.h"
#include "field/creatorBall.h"
#include "support/level_scene.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

struct RealLevel {
    int mode = 0, moves = 0;
    std::string rows;
};

RealLevel ReadLevel(int n) {
    std::ifstream in(std::string(BUBBLE_SOURCE_DIR) + "/resources/Levels/" + std::to_string(n) + ".txt");
    RealLevel out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MODE ", 0) == 0)
            out.mode = std::stoi(line.substr(5));
        else if (line.rfind("LIMIT ", 0) == 0)
            out.moves = std::stoi(line.substr(line.find('/') + 1));
        else if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            out.rows += line + "\n";
    }
    return out;
}

bool IsFieldCell(const Object* o) {
    return o && o->name().rfind("Mesh", 0) == 0;
}

std::string CellName(const Object* cell) {
    const auto& mesh = creatorBall::Instance->GetGameMesh();
    for (size_t i = 0; i < mesh.size(); ++i)
        if (mesh[i].get() == cell) return "row " + std::to_string(i / 11) + " col " + std::to_string(i % 11);
    return "none";
}

// A Vertical, a CleanAllBall and two Rounded levels. An aim that meets no bubble straight on
// (in the Rounded mode one sent back from the top border) may predict no cell: the player then
// moves the aim on until one is shown.
// Each case is a level and a seed: the seed sets the field's draws and the aims, so that a
// fault which shows only for some random sequences is not hidden by one lucky sequence.
class AimRun : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(AimRun, EveryShotLandsWhereThePreviewSaid) {
    const auto [level, seed] = GetParam();
    RealLevel lv = ReadLevel(level);
    ASSERT_FALSE(lv.rows.empty());
    int shots = 0, shotsWhileTurning = 0;
    // A level can be won before twenty shots: then it is played again from the start.
    for (int round = 0; round < 5 && shots < 20; ++round) {
        testsupport::LevelScene run(lv.mode, 60, lv.rows, level, 11 + round + 100 * seed);
        ASSERT_TRUE(run.UntilPlaying());
        Vec2 launcher = run.Catapult()->transform()->position();
        engine::Random::Seed(7 + round + 100 * seed);
        engine::Ref<Object> seated;  // the last shot, in the cell it landed in
        for (int attempt = 0; attempt < 40 && shots < 20; ++attempt) {
            ASSERT_TRUE(run.RunUntil(
                [&] {
                    Object* c = run.Catapult();
                    return run.UntilTurnEnds(0) && c && c->GetComponent<ball>()->newBall &&
                           creatorBall::Instance->GetCoundShot() &&
                           !MGameSwitch::LeadManager::IsBanChangeBall() &&
                           !mainscript::Instance->DestoryCoring() && !CheckMeshMove::GetMeshMovestatue();
                },
                600));
            if (GamePlay::GameStatus() != GameState::Playing) break;
            // Back from its knock-back, the last shot sits on its cell: one beside it would take a
            // neighbouring cell too, and a shot predicted there would land elsewhere.
            ball* last = seated ? seated->GetComponent<ball>() : nullptr;
            if (last && !last->falling && !last->Destroyed() && !last->animStarted && IsFieldCell(last->mesh.get())) {
                EXPECT_LT(Vec2::Distance(seated->transform()->position(), last->mesh->transform()->position()), 0.02f)
                    << "shot " << shots - 1 << " stands off its cell " << CellName(last->mesh.get());
            }
            // A valid aim: a touch on the screen above the launcher and above the line below which
            // the release does not shoot.
            Vec2 aim;
            Vec3 s;
            auto pickAim = [&] {
                do aim = {engine::Random::Range(-3.8f, 3.8f), engine::Random::Range(-2.3f, 6.0f)};
                while (aim.x == launcher.x);
                s = engine::Camera::main()->WorldToScreenPoint({aim.x, aim.y, 0});
            };
            pickAim();
            engine::Ref<Object> shot = run.Catapult();
            engine::Input::FeedPointerDown({s.x, s.y});
            run.Step(3);
            engine::Ref<Object> predicted = GameBallPositionData::Instance().GetmNextBall();
            for (int retry = 0; !predicted && retry < 30; ++retry) {
                pickAim();
                engine::Input::FeedPointerMove({s.x, s.y});
                run.Step(3);
                predicted = GameBallPositionData::Instance().GetmNextBall();
            }
            const float deg = std::atan2(aim.y - launcher.y, aim.x - launcher.x) * engine::kRad2Deg;
            if (LockLevelRounded* lock = LockLevelRounded::Instance.get())
                if (!LockLevelRounded::SameRotation(lock->transform()->rotation(), lock->newRot)) ++shotsWhileTurning;
            engine::Input::FeedPointerUp({s.x, s.y});
            run.Step();
            // The field may begin a scroll while the aim is held, or a bomb that the last shot set
            // off may begin its pops (its explosion ends after the turn): that release does not
            // shoot, and the aim is taken afresh once the field has settled. The pops take the aim
            // away, so the player sees why.
            if (!shot->GetComponent<ball>()->launched) {
                if (CheckMeshMove::GetMeshMovestatue()) continue;
                if (mainscript::Instance->DestoryCoring()) {
                    EXPECT_TRUE(MGameSwitch::CloseLineOnAngle()) << "the pops refused the shot but left the aim shown";
                    continue;
                }
            }
            ASSERT_TRUE(shot->GetComponent<ball>()->launched) << "aim " << deg << " deg";
            ASSERT_TRUE(predicted) << "no cell predicted for the aim at " << deg << " deg";
            Object* landed = nullptr;
            run.RunUntil(
                [&] {
                    if (!shot) return true;
                    Object* m = shot->GetComponent<ball>()->mesh.get();
                    if (IsFieldCell(m)) landed = m;
                    return landed != nullptr;
                },
                300);
            seated = landed ? shot : nullptr;
            EXPECT_EQ(landed, predicted.get()) << "shot " << shots << " aimed at " << deg << " deg: landed in "
                                               << CellName(landed) << ", predicted " << CellName(predicted.get());
            ++shots;
        }
    }
    EXPECT_EQ(shots, 20);
    // A Rounded field turns for seconds after each landing: most shots go off into a turning field.
    if (lv.mode == static_cast<int>(ModeGame::Rounded)) {
        EXPECT_GT(shotsWhileTurning, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(RealLevels, AimRun, ::testing::Combine(::testing::Values(20, 10), ::testing::Values(0)));
// A shot seated while its move onto the predicted cell was still under way was dragged off its
// cell, and the next shot's predicted cell then counted as taken.
INSTANTIATE_TEST_SUITE_P(MovedOffItsCell, AimRun, ::testing::Values(std::make_tuple(20, 29), std::make_tuple(10, 77)));
// The Rounded field turns under the shot: three Rounded levels over several seeds (seed 0 has a
// shot whose second bounce reaches the top border, seed 4 a bomb going off after the turn).
INSTANTIATE_TEST_SUITE_P(RoundedSeeds, AimRun,
                         ::testing::Combine(::testing::Values(33, 66, 15), ::testing::Values(0, 1, 2, 3, 4, 5)));
// Level 84 has lightning above its centre bubble, and bombs whose areas pop after the turn that
// set them off.
INSTANTIATE_TEST_SUITE_P(RoundedSpecials, AimRun, ::testing::Values(std::make_tuple(84, 32)));

}  // namespace
