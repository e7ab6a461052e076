// The landing-cell search: the widening windows, the tie-break by registration order, the ceiling
// of the top border, soap cells and the shared near-cell list.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"
#include "field/GameBallPositionData.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "play/DrawLine.h"

using engine::Object;

namespace {

// A small field laid out like the real one: 9 rows of 11 cells, 0.67 apart in a row, 0.58
// between rows, odd rows shifted by 0.33; row 0 at y 5, the top-border marker at 5.4.
class LandingSearch : public ::testing::Test {
protected:
    void SetUp() override {
        LevelData::Reset();
        GameBallPositionData::Reset();
        DrawLine::DrawLineUp = false;
        Object* top = engine::CreateObject("TopBorder");
        engine::CreateObject("Marker", top->transform())->transform()->SetPosition({0, 5.4f, 0});
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 11; ++c) {
                Object* cell = engine::CreateObject("Mesh");
                cell->transform()->SetPosition(At(r, c));
                cell->AddComponent<Grid>();
                cells.push_back(cell);
                GameBallPositionData::Instance().AddmList_meshdata(cell);
            }
    }
    static engine::Vec3 At(int r, int c) { return {0.67f * c + (r % 2 ? 0.33f : 0), 5 - 0.58f * r, 0}; }
    Object* Cell(int r, int c) { return cells[static_cast<size_t>(r * 11 + c)]; }
    void Fill(int r, int c, const char* tag = "blue") {
        Object* b = engine::CreateObject("ball");
        b->SetTag(tag);
        Cell(r, c)->GetComponent<Grid>()->Busy(b);
    }
    /// Every cell taken except those listed.
    void FillAllBut(std::vector<std::pair<int, int>> free) {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 11; ++c) {
                bool keep = false;
                for (auto [fr, fc] : free) keep |= fr == r && fc == c;
                if (!keep) Fill(r, c);
            }
    }
    engine::Object* Search(engine::Vec2 p, bool top = false, bool soap = false) {
        return GameBallPositionData::Instance().GetmMesh(p, top, soap);
    }

    engine::Engine eng;
    std::vector<Object*> cells;
};

TEST_F(LandingSearch, TheLastCandidateOfTheFirstWindowWins) {
    // Row 5 column 3 and row 6 column 3 lie 0.33 apart in x: the later registered (row 6) wins.
    FillAllBut({{5, 3}, {6, 3}});
    engine::Vec2 between = (engine::Vec2(At(5, 3)) + engine::Vec2(At(6, 3))) * 0.5f;
    EXPECT_EQ(Search(between), Cell(6, 3));
    for (Object* c : cells) c->GetComponent<Grid>()->CleanBusy();
    FillAllBut({{5, 3}, {5, 4}});
    engine::Vec2 mid = (engine::Vec2(At(5, 3)) + engine::Vec2(At(5, 4))) * 0.5f;
    EXPECT_EQ(Search(mid), Cell(5, 4));
}

TEST_F(LandingSearch, WindowsWidenInHalfUnitsUpToTwo) {
    struct Case {
        float dy;       // the only free cell lies this far above the point
        bool hidden;    // the aiming line is hidden: only the first window
        bool found;
    };
    const std::vector<Case> cases = {
        {0.3f, false, true}, {0.7f, false, true}, {1.9f, false, true}, {2.2f, false, false}, {0.7f, true, false},
    };
    FillAllBut({{4, 5}});
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "dy " << k.dy << " hidden " << k.hidden);
        GameBallPositionData::Instance().SetmNextBall(nullptr);
        DrawLine::DrawLineUp = k.hidden;
        engine::Vec3 p = At(4, 5);
        EXPECT_EQ(Search({p.x, p.y - k.dy}) != nullptr, k.found);
    }
}

TEST_F(LandingSearch, TheXBoundIsStrict) {
    FillAllBut({{4, 5}});
    engine::Vec3 p = At(4, 5);
    EXPECT_EQ(Search({p.x + 0.49f, p.y}), Cell(4, 5));
    EXPECT_EQ(Search({p.x + 0.5f, p.y}), nullptr);
}

TEST_F(LandingSearch, TheTopBorderIsACeilingOutsideTheRoundedMode) {
    // Lower the marker under row 0: its free cells are no landing cells any more.
    engine::Find("TopBorder")->GetChild(0)->transform()->SetPosition({0, 4.8f, 0});
    FillAllBut({{0, 5}});
    EXPECT_EQ(Search(At(0, 5)), nullptr);
    LevelData::Mode(ModeGame::Rounded);
    EXPECT_EQ(Search(At(0, 5)), Cell(0, 5));
}

TEST_F(LandingSearch, ASoapCellCountsInTheFirstWindowOnly) {
    FillAllBut({});
    Cell(4, 5)->GetComponent<Grid>()->CleanBusy();
    Fill(4, 5, "soap");
    engine::Vec3 p = At(4, 5);
    EXPECT_EQ(Search({p.x, p.y}, false, true), Cell(4, 5));
    GameBallPositionData::Instance().SetmNextBall(nullptr);
    EXPECT_EQ(Search({p.x, p.y - 0.7f}, false, true), nullptr);
    EXPECT_EQ(Search({p.x, p.y}, false, false), nullptr);
}

TEST_F(LandingSearch, AtTheTopBorderNothingIsShownYetTheShotIsSteered) {
    FillAllBut({{4, 5}});
    EXPECT_EQ(Search(At(4, 5), true), nullptr);
    EXPECT_EQ(GameBallPositionData::Instance().GetmNextBall(), Cell(4, 5));
}

TEST_F(LandingSearch, NearMeshIsOneSharedListInRegistrationOrder) {
    auto& data = GameBallPositionData::Instance();
    const auto* first = &data.GetNearMesh(At(0, 0), 0.7f);
    EXPECT_EQ(first->size(), 3u);  // itself, its right neighbour, the one below
    const auto& second = data.GetNearMesh(At(8, 10), 0.1f);
    EXPECT_EQ(&second, first);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], Cell(8, 10));
}

TEST_F(LandingSearch, NearMeshesForManyCentresAreEachCentresNearMesh) {
    // Centres on cells and between them, radii on and about the cells' spacing.
    auto& data = GameBallPositionData::Instance();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(-1.0f, 8.0f), y(-1.0f, 6.0f);
    for (float dis : {0.1f, 0.58f, 0.67f, 0.75f, 1.2f, 3.0f}) {
        std::vector<engine::Vec2> centres{At(0, 0), At(4, 5), At(8, 10), {x(rng), y(rng)}, {x(rng), y(rng)}};
        std::vector<std::vector<Object*>> all;
        data.GetNearMeshes(centres, dis, all);
        ASSERT_EQ(all.size(), centres.size());
        for (size_t j = 0; j < centres.size(); ++j) EXPECT_EQ(all[j], data.GetNearMesh(centres[j], dis)) << "dis " << dis << " centre " << j;
    }
}

TEST_F(LandingSearch, ACellsGridIsItsOwnComponent) {
    // Cells are found by id without a map; anything else through the map. Either way the answer
    // is the object's Grid, or none.
    auto& data = GameBallPositionData::Instance();
    Object* before = engine::Find("TopBorder");  // made before the first cell
    before->AddComponent<Grid>();
    Object* later = engine::CreateObject("Mesh");
    later->AddComponent<Grid>();
    Object* bare = engine::CreateObject("Mesh");  // registered without a Grid
    data.AddmList_meshdata(bare);
    std::vector<Object*> all = cells;
    for (Object* o : {before, later, bare}) all.push_back(o);
    for (int pass = 0; pass < 2; ++pass) {
        for (Object* o : all) EXPECT_EQ(data.GetMeshGrid(o), o->GetComponent<Grid>()) << o->name() << " pass " << pass;
        for (size_t i = 0; i < data.cells().size(); ++i)
            EXPECT_EQ(data.GetMeshGridAt(i), data.cells()[i]->GetComponent<Grid>()) << i;
        data.ClealDicMeshGrid();
    }
    EXPECT_EQ(data.GetMeshGrid(nullptr), nullptr);
}

TEST_F(LandingSearch, TheSearchAgreesWithACellByCellScan) {
    // Random fields with soap cells, in and out of the Rounded mode, the aiming line shown or
    // hidden: the search gives the cells that the windows find taken one cell at a time.
    auto& data = GameBallPositionData::Instance();
    data.GetTopBorder();
    Object* marker = engine::Find("TopBorder")->GetChild(0);
    auto reference = [&](engine::Vec2 ve, float dis, bool soap) {
        std::vector<Object*> out;
        bool rounded = LevelData::Mode() == ModeGame::Rounded;
        for (float d = dis; d <= 2.0f + 1e-4f; d += 0.5f, soap = false) {
            for (Object* cell : cells) {
                Object* in = cell->GetComponent<Grid>()->Busy();
                if (in && !(soap && in->tag().find("soap") != std::string::npos)) continue;
                engine::Vec3 p = cell->transform()->position();
                if (std::fabs(p.y - ve.y) >= d || std::fabs(p.x - ve.x) >= data.mMeshDistance) continue;
                if (!rounded && p.y > marker->transform()->position().y) continue;
                out.push_back(cell);
            }
            if (!out.empty() || DrawLine::DrawLineUp) break;
        }
        return out;
    };
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-0.5f, 7.2f), y(-0.5f, 5.6f);
    for (int round = 0; round < 30; ++round) {
        for (Object* c : cells) c->GetComponent<Grid>()->CleanBusy();
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 11; ++c)
                if (int k = static_cast<int>(rng() % 10); k < 8) Fill(r, c, k < 6 ? "blue" : "soap");
        LevelData::Mode(round % 3 == 0 ? ModeGame::Rounded : ModeGame::Vertical);
        DrawLine::DrawLineUp = round % 4 == 1;
        for (int q = 0; q < 20; ++q) {
            engine::Vec2 at{x(rng), y(rng)};
            float dis = 0.5f * static_cast<float>(1 + rng() % 5);
            bool soap = rng() % 2;
            SCOPED_TRACE(testing::Message() << "round " << round << " at " << at.x << "," << at.y << " dis " << dis << " soap " << soap);
            EXPECT_EQ(data.GetNearNullGrid(at, dis, soap), reference(at, dis, soap));
        }
    }
}

TEST_F(LandingSearch, NearCellsOfAMovedTurnedScaledFieldAreThoseOfACellByCellScan) {
    // The cells under a field parent that is moved, turned and scaled (evenly or not, under a
    // turned parent of its own), one cell under no parent and one gone: the near cells are those
    // that measuring every cell finds, also at radii that just miss or just reach a cell.
    GameBallPositionData::Reset();
    auto& data = GameBallPositionData::Instance();
    Object* outer = engine::CreateObject("Outer");
    Object* field = engine::CreateObject("Field", outer->transform());
    std::vector<Object*> mine;
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 11; ++c) {
            Object* cell = engine::CreateObject("Mesh", field->transform());
            cell->transform()->SetLocalPosition({0.67f * c + (r % 2 ? 0.33f : 0), -0.58f * r, 0});
            mine.push_back(cell);
            data.AddmList_meshdata(cell);
            if (r == 5 && c == 5) {
                Object* stray = engine::CreateObject("Mesh");
                stray->transform()->SetPosition({3.2f, -2.9f, 0});
                data.AddmList_meshdata(stray);
            }
        }
    engine::Destroy(mine[40]);
    eng.Step();
    auto scan = [&](engine::Vec2 at, float dis) {
        std::vector<Object*> out;
        for (const auto& ref : data.cells())
            if (Object* cell = ref.get(); cell && engine::Vec2::Distance(cell->transform()->position(), at) < dis)
                out.push_back(cell);
        return out;
    };
    struct Pose {
        float outerTurn;
        engine::Vec3 at;
        float turn;
        engine::Vec3 scale;
    };
    const Pose poses[] = {
        {0, {0, 0, 0}, 0, {1, 1, 1}},         {0, {2.5f, -30.25f, 4}, 0, {1, 1, 1}},
        {0, {1, 2, 0}, 30, {1, 1, 1}},        {0, {-4, 7, 0}, 0, {0.5f, 0.5f, 1}},
        {0, {0, 0, 0}, 0, {1.3f, 0.8f, 1}},   {45, {3, -1, 0}, -20, {2, 0.7f, 1}},
        {180, {0, -90, 0}, 90, {-1, 1, 1}},   {10, {0.1f, 0.2f, 0}, 5, {0.05f, 0.05f, 1}},
    };
    std::mt19937 rng(9);
    for (const Pose& pose : poses) {
        outer->transform()->SetLocalRotation(pose.outerTurn);
        field->transform()->SetLocalPosition(pose.at);
        field->transform()->SetLocalRotation(pose.turn);
        field->transform()->SetLocalScale(pose.scale);
        std::vector<engine::Vec2> world;
        for (const auto& ref : data.cells())
            if (Object* cell = ref.get()) world.push_back(cell->transform()->position());
        auto pick = [&] { return world[rng() % world.size()]; };
        for (int q = 0; q < 40; ++q) {
            engine::Vec2 at = pick();
            if (q % 2) at = at + engine::Vec2(static_cast<float>(rng() % 100) / 50 - 1, static_cast<float>(rng() % 100) / 50 - 1);
            // Radii of the game, and the distance to some cell with the float just above it.
            const float edge = engine::Vec2::Distance(pick(), at);
            for (float dis : {0.1f, 0.58f, 0.67f, 0.75f, 0.79f, 1.2f, 3.0f, edge, std::nextafter(edge, 1e9f)}) {
                SCOPED_TRACE(testing::Message() << "turn " << pose.turn << " at " << at.x << "," << at.y << " dis " << dis);
                const std::vector<Object*> want = scan(at, dis);
                EXPECT_EQ(data.GetNearMesh(at, dis), want);
                std::vector<std::vector<Object*>> all;
                data.GetNearMeshes({at, pick()}, dis, all);
                EXPECT_EQ(all[0], want);
            }
        }
    }
}

}  // namespace
