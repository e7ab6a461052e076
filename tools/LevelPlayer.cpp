#include "LevelPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <map>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/settings.h"
#include "field/CheckMeshMove.h"
#include "field/ColorBallScript.h"
#include "field/GameBallPositionData.h"
#include "field/Grid.h"
#include "field/HexGrid.h"
#include "field/LevelData.h"
#include "field/LockLevelRounded.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "field/creatorBall.h"
#include "game/game.h"
#include "play/DrawLine.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "progress/ScreenState.h"
#include "progress/UIManager.h"
#include "shared/ProcessState.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kCols = HexGrid::kColumns;
constexpr int kPlainLast = static_cast<int>(BallColor::yellow);
constexpr int kMistyShift = static_cast<int>(BallColor::bluemisty) - static_cast<int>(BallColor::blue);
constexpr int kCentre = static_cast<int>(BallColor::centerball);
constexpr int kBomb = static_cast<int>(BallColor::bomb);
constexpr int kLightning = static_cast<int>(BallColor::lightning);
/// The lowest touch that still aims (the game refuses touches at or below y -2.5).
constexpr float kLowestAimY = -2.4f;
/// Half the screen's width in world units, less a margin.
constexpr float kAimHalfWidth = 3.85f;
/// A drop is worth more than a pop: it scores more and clears more.
constexpr double kDropWorth = 1.4;
/// Each freed top cell of the Vertical mode brings the level's six-cell target nearer.
constexpr double kTopCellWorth = 3.0;
/// Turns without a smaller field after which a Rounded field is turned on purpose.
constexpr int kStuckTurns = 6;
/// The next bubble must do this much better for a swap.
constexpr double kSwapMargin = 1.0;

bool Plain(int k) { return k >= 1 && k <= kPlainLast; }

/// The kind of a live bubble, 0 for none (popped, falling or being destroyed).
int KindOf(Object* b) {
    if (!b || b->destroying()) return 0;
    ball* rec = b->GetComponent<ball>();
    if (rec && (rec->Destroyed() || rec->GetHadFallStatue())) return 0;
    auto* look = b->GetComponent<ColorBallScript>();
    return look ? static_cast<int>(look->mainColor) : 0;
}

Vec2 ToScreen(Vec2 world) {
    Vec3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

engine::Engine& Eng() { return engine::Engine::Current(); }

Object* Catapult() {
    mainscript* ms = mainscript::Instance.get();
    Grid* g = ms ? ms->GetBoxCatapult_Grid() : nullptr;
    return g ? g->Busy() : nullptr;
}

Object* Second() {
    mainscript* ms = mainscript::Instance.get();
    Grid* g = ms ? ms->GetBoxSecond_Grid() : nullptr;
    return g ? g->Busy() : nullptr;
}

/// A panel stands over the level (the map's own panel waits paused under every level).
bool PanelOver() {
    for (UIPanelType t : UIManager::Instance().OpenPanels())
        if (t != UIPanelType::MainMenuPanel) return true;
    return false;
}

bool ResultShown() {
    for (UIPanelType t : UIManager::Instance().OpenPanels())
        if (t == UIPanelType::GameCountPanel) return true;
    return false;
}

}  // namespace

struct LevelPlayer::Field {
    int rows = 0;
    ModeGame mode = ModeGame::Vertical;
    std::vector<int> kind;  // per cell, row by row from the top
    std::vector<Vec2> at;   // the cells' world points
    Vec2 centre{};          // of the Rounded mode's turn
    Vec2 launcher{};
    int bubbles = 0;     // the centre bubble not counted
    bool stuck = false;  // the field has not grown smaller for a while
    std::unordered_map<const Object*, int> index;

    static Field Now() {
        Field f;
        creatorBall* cb = creatorBall::Instance;
        f.mode = LevelData::Mode();
        if (!cb) return f;
        const auto& mesh = cb->GetGameMesh();
        f.rows = static_cast<int>(mesh.size()) / kCols;
        f.kind.assign(mesh.size(), 0);
        f.at.assign(mesh.size(), Vec2{});
        for (size_t i = 0; i < mesh.size(); ++i) {
            Object* cell = mesh[i].get();
            if (!cell) continue;
            f.index[cell] = static_cast<int>(i);
            f.at[i] = cell->transform()->position();
            Grid* g = GameBallPositionData::Instance().GetMeshGrid(cell);
            f.kind[i] = KindOf(g ? g->Busy() : nullptr);
            if (f.kind[i] == kCentre) f.centre = f.at[i];
            else f.bubbles += f.kind[i] != 0;
        }
        return f;
    }
    template <class F>
    void EachNeighbour(int i, F&& f) const {
        for (auto [r, c] : HexGrid::Neighbours(i / kCols, i % kCols, rows)) f(r * kCols + c);
    }
};

double LevelPlayer::Worth(const Field& f, int cell, int colour, int* popsOut, int* dropsOut) const {
    const size_t n = f.kind.size();
    std::vector<int> k = f.kind;
    k[cell] = colour;
    std::vector<char> gone(n, 0);
    int pops = 0;
    std::vector<int> todo;
    // The colour match: three or more of the shot's colour, and misty bubbles of that colour
    // touching them, which are uncovered and pop with them.
    if (Plain(colour)) {
        std::vector<int> cluster{cell};
        std::vector<char> seen(n, 0);
        seen[cell] = 1;
        for (size_t q = 0; q < cluster.size(); ++q)
            f.EachNeighbour(cluster[q], [&](int j) {
                if (!seen[j] && k[j] == colour) {
                    seen[j] = 1;
                    cluster.push_back(j);
                }
            });
        if (cluster.size() >= 3) {
            for (int i : cluster) gone[i] = 1;
            for (int i : cluster)
                f.EachNeighbour(i, [&](int j) {
                    if (k[j] == colour + kMistyShift) gone[j] = 1;
                });
        }
    }
    // Bombs and lightning touching the landing go off: a bomb takes its neighbours, a lightning
    // bubble its row and every row below; a bomb or lightning among them goes off too.
    f.EachNeighbour(cell, [&](int j) {
        if (k[j] == kBomb || k[j] == kLightning) todo.push_back(j);
    });
    std::vector<char> fired(n, 0);
    while (!todo.empty()) {
        int s = todo.back();
        todo.pop_back();
        if (fired[s]) continue;
        fired[s] = 1;
        gone[s] = 1;
        auto take = [&](int j) {
            if (!k[j] || k[j] == kCentre) return;
            gone[j] = 1;
            if ((k[j] == kBomb || k[j] == kLightning) && !fired[j]) todo.push_back(j);
        };
        if (k[s] == kBomb) f.EachNeighbour(s, take);
        else
            for (size_t j = static_cast<size_t>(s / kCols) * kCols; j < n; ++j) take(static_cast<int>(j));
    }
    for (size_t i = 0; i < n; ++i) pops += gone[i] && k[i];
    // What no longer hangs from the top row (or from the centre bubble) falls.
    std::vector<char> held(n, 0);
    todo.clear();
    if (f.mode == ModeGame::Rounded) {
        for (size_t i = 0; i < n; ++i)
            if (k[i] == kCentre) todo.push_back(static_cast<int>(i)), held[i] = 1;
    } else {
        for (int c = 0; c < kCols && c < static_cast<int>(n); ++c)
            if (k[c] && !gone[c]) todo.push_back(c), held[c] = 1;
    }
    while (!todo.empty()) {
        int i = todo.back();
        todo.pop_back();
        f.EachNeighbour(i, [&](int j) {
            if (!held[j] && k[j] && !gone[j]) {
                held[j] = 1;
                todo.push_back(j);
            }
        });
    }
    int drops = 0;
    for (size_t i = 0; i < n; ++i) drops += k[i] && !gone[i] && !held[i];
    if (popsOut) *popsOut = pops;
    if (dropsOut) *dropsOut = drops;
    double value = pops + kDropWorth * drops;
    if (f.mode == ModeGame::Vertical) {
        // Top cells: freed ones count toward the target, a covered one costs its star.
        for (int c = 0; c < kCols; ++c) {
            bool before = f.kind[c] != 0, after = k[c] && !gone[c] && held[c];
            if (before && !after) value += kTopCellWorth;
            if (!before && after) value -= kTopCellWorth;
        }
    }
    if (pops == 0) {
        // A miss: best beside its own colour, where a later shot can pop the pair, and high up.
        int same = 0;
        f.EachNeighbour(cell, [&](int j) { same += k[j] == colour; });
        value += 0.3 * same - 0.002 * (cell / kCols);
        // A Rounded field turns after each landing, the more the farther to the side, and a
        // turning field is harder to aim at: a miss is best where it turns the field least.
        if (f.mode == ModeGame::Rounded && !f.stuck)
            value -= 0.05 * std::abs(LockLevelRounded::TurnAngle(f.launcher, f.at[cell], f.centre));
    }
    // A Rounded field cleared no further for a while: its last bubbles hide behind the centre, and
    // landings that turn the field, always the same way (to the right), bring them round.
    if (f.mode == ModeGame::Rounded && f.stuck) value -= 0.3 * LockLevelRounded::TurnAngle(f.launcher, f.at[cell], f.centre);
    return value;
}

bool LevelPlayer::Ready() {
    mainscript* ms = mainscript::Instance.get();
    creatorBall* cb = creatorBall::Instance;
    Object* cat = Catapult();
    ball* b = cat ? cat->GetComponent<ball>() : nullptr;
    DrawLine* line = DrawLine::GetDraswLine();
    return ms && cb && b && b->newBall && !b->launched && !ms->newBall && !ms->newBall2 && !ms->checkBall &&
           !ms->DestoryCoring() && cb->GetCoundShot() && line && line->isActiveAndEnabled() &&
           MGameSwitch::GetGameLogicActiveStatue() && !MGameSwitch::IsBanGameingClickShot() &&
           !CheckMeshMove::GetMeshMovestatue() && !ms->GetRoundModeWinBanClick() &&
           GamePlay::GameStatus() == GameState::Playing && !PanelOver();
}

LevelPlayer::Choice LevelPlayer::Choose() {
    Choice best;
    Object* cat = Catapult();
    DrawLine* line = DrawLine::GetDraswLine();
    if (!cat || !line || !engine::Camera::main()) return best;
    const int colour = KindOf(cat);
    Object* second = Second();
    const int colour2 = second && !swapped_ && !MGameSwitch::LeadManager::IsBanChangeBall() ? KindOf(second) : 0;
    const Vec2 from = cat->transform()->position();
    Field f = Field::Now();
    f.launcher = from;
    if (f.bubbles < fewest_) {
        fewest_ = f.bubbles;
        sinceFewer_ = 0;
    } else {
        ++sinceFewer_;
    }
    f.stuck = sinceFewer_ >= kStuckTurns;

    // The aims, from low left to low right: each a touch as far out as the screen allows.
    std::vector<Vec2> aims;
    for (float deg = 20; deg <= 160.01f; deg += 0.75f) {
        float a = deg * engine::kDeg2Rad;
        Vec2 d{std::cos(a), std::sin(a)};
        float reach = std::min(std::abs(d.x) > 1e-4f ? kAimHalfWidth / std::abs(d.x) : 1e9f, 9.0f / d.y);
        Vec2 p = from + d * reach;
        if (p.y <= kLowestAimY || p.x == from.x) continue;
        aims.push_back(p);
    }
    if (aims.empty()) return best;
    engine::Input::FeedPointerDown(ToScreen(aims[0]));
    Eng().Step();
    // The preview of every aim: the aiming line's own computation, one aim after another.
    std::map<int, std::vector<size_t>> byCell;
    for (size_t i = 0; i < aims.size(); ++i) {
        engine::Input::FeedPointerMove(ToScreen(aims[i]));
        engine::Input::SampleFrame();
        line->R_CountPointLogic(nullptr);
        Object* cell = GameBallPositionData::Instance().GetmNextBall();
        auto it = cell ? f.index.find(cell) : f.index.end();
        if (it != f.index.end()) byCell[it->second].push_back(i);
    }
    // A shot that left the field as it was (a bubble that strayed onto the border and was taken
    // away) is not tried again until the field changes.
    if (f.kind != lastField_) futile_.clear();
    else if (lastCell_ >= 0) futile_.insert(lastCell_);
    lastField_ = f.kind;
    for (auto& [cell, list] : byCell) {
        if (futile_.count(cell) && byCell.size() > futile_.size()) continue;
        Choice c;
        c.found = true;
        c.row = cell / kCols;
        c.col = cell % kCols;
        c.aim = aims[list[list.size() / 2]];  // the middle of the aims that reach the cell
        c.value = Worth(f, cell, colour, &c.pops, &c.drops);
        if (colour2 && colour2 != colour) {
            Choice s = c;
            s.value = Worth(f, cell, colour2, &s.pops, &s.drops) - kSwapMargin;
            s.swap = true;
            if (s.value > c.value) c = s;
        }
        if (!best.found || c.value > best.value) best = c;
    }
    lastCell_ = best.found && !best.swap ? best.row * kCols + best.col : -1;
    // Held at the chosen aim (or, when no aim meets anything, straight-ish up).
    engine::Input::FeedPointerMove(ToScreen(best.found ? best.aim : aims[aims.size() / 2]));
    Eng().Step();
    return best;
}

void LevelPlayer::Tap(Vec2 screen) {
    engine::Input::FeedPointerDown(screen);
    Eng().Step();
    engine::Input::FeedPointerUp(screen);
    Eng().Step();
    lastTap_ = Eng().frame();
}

void LevelPlayer::TakeTurn(Result& r) {
    Choice c = Choose();
    Object* cat = Catapult();
    if (c.swap && cat) {
        // Let go below the line under which a release never shoots, then press the swap button.
        Vec2 low = ToScreen({cat->transform()->position().x, cat->transform()->position().y});
        engine::Input::FeedPointerMove(low);
        Eng().Step();
        engine::Input::FeedPointerUp(low);
        Eng().Step();
        if (Object* change = engine::Find("Change")) {
            Tap(ToScreen(change->transform()->position()));
            ++r.swaps;
            swapped_ = true;
        }
        return;
    }
    if (options_.useBoosts && c.found && c.pops == 0 && !boostTried_) UseBoost(r);
    Vec2 at = ToScreen(c.found ? c.aim : Vec2{cat ? cat->transform()->position().x + 0.3f : 0.3f, 3});
    engine::Input::FeedPointerUp(at);
    Eng().Step();
    ++r.shots;
    swapped_ = false;
    boostTried_ = false;
    lastShot_ = Eng().frame();
}

void LevelPlayer::UseBoost(Result& r) {
    boostTried_ = true;
    for (const char* name : {"ColorBallBoost", "FireBallBoost"}) {
        if (engine::Settings::GetInt(name, 0) <= 0) continue;
        for (auto& b : progress::TappableButtons()) {
            std::string path = b["path"];
            if (path.size() < std::strlen(name) || path.compare(path.size() - std::strlen(name), std::string::npos, name))
                continue;
            // Pressing elsewhere lets go of the held aim first; the boost is armed on the next turn.
            Object* cat = Catapult();
            Vec2 low = ToScreen(cat ? Vec2(cat->transform()->position()) : Vec2{0, -4});
            engine::Input::FeedPointerMove(low);
            Eng().Step();
            engine::Input::FeedPointerUp(low);
            Eng().Step();
            Tap({b["sx"].get<float>(), engine::Camera::kScreenHeight - b["sy"].get<float>()});
            ++r.boosts;
            return;
        }
    }
}

bool LevelPlayer::TapThrough() {
    if (Eng().frame() - lastTap_ < 30) return false;
    nlohmann::json buttons = nlohmann::json::array();
    // What stands in the way is a panel or a tutorial, never the level's own buttons (the boosts).
    for (auto& b : progress::TappableButtons())
        if (b["path"].get<std::string>().rfind("Canvas/", 0) != 0) buttons.push_back(b);
    if (!buttons.empty()) {
        const auto& b = buttons[0];
        Tap({b["sx"].get<float>(), engine::Camera::kScreenHeight - b["sy"].get<float>()});
    } else {
        Tap({engine::Camera::kScreenWidth / 2, engine::Camera::kScreenHeight / 2});
    }
    return true;
}

LevelPlayer::Result LevelPlayer::Play() {
    Result r;
    engine::LogCapture log;
    lastShot_ = Eng().frame();
    int64_t idle = 0;
    try {
        bool counted = false;
        const int64_t start = Eng().frame();
        while (Eng().frame() - start < options_.maxFrames) {
            if (!game::LevelStartError().empty()) {
                r.error = game::LevelStartError();
                break;
            }
            if (!counted && LevelData::LimitAmount() > 0 && creatorBall::Instance) {
                r.moves = static_cast<int>(LevelData::LimitAmount());
                counted = true;
            }
            GameState st = GamePlay::GameStatus();
            if (st == GameState::Win) {
                r.won = true;
                r.movesLeft = static_cast<int>(LevelData::LimitAmount());
                // The moves left go out as bonus bubbles and the result is stored: then the stars
                // and the score are final.
                for (int i = 0; i < 60 * 60 && !ResultShown(); ++i) Eng().Step();
                break;
            }
            if (st == GameState::GameOver) break;
            if (Ready()) {
                TakeTurn(r);
                idle = 0;
                continue;
            }
            // Something stands between the player and the next shot: a tutorial or a panel.
            bool blocked = PanelOver() || st == GameState::Tutorial || MGameSwitch::LeadManager::IsBanChangeBall();
            if (blocked && ++idle > 20 && TapThrough()) continue;
            if (Eng().frame() - lastShot_ > 60 * 60) {
                r.error = "no shot could be taken for a minute of play";
                break;
            }
            Eng().Step();
        }
        if (r.error.empty() && !r.won && GamePlay::GameStatus() != GameState::GameOver)
            r.error = "still being played after " + std::to_string(options_.maxFrames) + " frames";
    } catch (const std::exception& e) {
        r.error = std::string("threw: ") + e.what();
    }
    if (!options_.screenshot.empty())
        if (auto* renderer = Eng().GetSystem<engine::Renderer>()) {
            renderer->RequestScreenshot(options_.screenshot);
            Eng().Step();
        }
    if (mainscript* ms = mainscript::Instance.get()) r.stars = ms->stars;
    r.score = mainscript::Score();
    r.frames = Eng().frame();
    r.loggedErrors = static_cast<int>(log.Errors().size());
    return r;
}

LevelPlayer::Result LevelPlayer::PlayLevel(const std::string& resourceDir, int level, uint64_t seed, Options options) {
    ProcessState::ResetAll();
    engine::Physics2D::ResetSettings();
    engine::Audio::ClearPlayed();
    engine::EngineConfig cfg;
    cfg.resourceDir = resourceDir;
    cfg.seed = seed;
    Result r;
    try {
        engine::Engine eng(cfg);
        engine::Input::Reset();
        game::RegisterGame();
        game::OpenFirstScene(level);
        r = LevelPlayer(options).Play();
    } catch (const std::exception& e) {
        r.error = std::string("threw: ") + e.what();
    }
    r.level = level;
    r.seed = seed;
    return r;
}
