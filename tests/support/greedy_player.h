// A simple player for scripted runs: each turn it looks for a free cell that touches bubbles of
// the launcher's colour and that a straight shot reaches without brushing another bubble, and
// shoots at it (or, failing that, at any reachable free cell). It records its presses and releases
// as the lines of an input script, so the same game can be replayed by `bubble --input`.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

#include "engine/camera.h"
#include "field/CheckFallBall.h"
#include "field/ColorBallScript.h"
#include "field/Grid.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "field/creatorBall.h"
#include "support/level_scene.h"

namespace testsupport {

class GreedyPlayer {
public:
    explicit GreedyPlayer(LevelScene& run) : run_(run) {}

    /// Plays until the level leaves Playing or `maxFrames` pass; the script of what it did.
    std::string Play(int maxFrames) {
        for (int f = 0; f < maxFrames; ++f) {
            GameState st = GamePlay::GameStatus();
            if (st == GameState::Win || st == GameState::GameOver) break;
            if (Ready()) {
                if (beforeShot) beforeShot(*this);
                if (Ready()) Shoot();
            } else {
                run_.Step();
            }
        }
        return script_.str();
    }
    /// Runs before each shot once a shot can be taken (a shot is taken after it if one still can).
    std::function<void(GreedyPlayer&)> beforeShot;
    /// A tap at a point of the script's screen (x right, y down), recorded with the shots.
    void Tap(float sx, float sy) {
        script_ << frame() + 1 << " down " << sx << " " << sy << "\n";
        script_ << frame() + 2 << " up " << sx << " " << sy << "\n";
        engine::Vec2 at{sx, engine::Camera::kScreenHeight - sy};
        engine::Input::FeedPointerDown(at);
        run_.Step();
        engine::Input::FeedPointerUp(at);
        run_.Step();
    }

private:
    static bool Live(engine::Object* b) {
        if (!b) return false;
        ball* r = b->GetComponent<ball>();
        return r && !r->Destroyed() && !r->GetHadFallStatue();
    }
    static engine::Object* BallAt(int r, int c) {
        engine::Object* cell = CheckFallBall::Instance().Cell(r, c);
        Grid* g = cell ? cell->GetComponent<Grid>() : nullptr;
        engine::Object* b = g ? g->Busy() : nullptr;
        return Live(b) ? b : nullptr;
    }
    bool Ready() {
        mainscript* ms = mainscript::Instance.get();
        engine::Object* cat = run_.Catapult();
        creatorBall* cb = creatorBall::Instance;
        return ms && cat && cb && cat->GetComponent<ball>()->newBall && !ms->newBall2 && !ms->newBall &&
               !ms->DestoryCoring() && cb->GetCoundShot() && MGameSwitch::GetGameLogicActiveStatue() &&
               GamePlay::GameStatus() == GameState::Playing;
    }
    /// No bubble but the cell's own neighbours lies within 0.72 of the way from the launcher.
    static bool Clear(engine::Vec2 from, engine::Vec2 to) {
        auto& check = CheckFallBall::Instance();
        for (int r = 0; r < check.rows(); ++r)
            for (int c = 0; c < check.columns(); ++c) {
                engine::Object* b = BallAt(r, c);
                if (!b) continue;
                engine::Vec2 p = b->transform()->position();
                if (engine::Vec2::Distance(p, to) < 0.75f) continue;  // the bubbles it will touch
                engine::Vec2 d = to - from;
                float t = engine::mathf::Clamp01(engine::Vec2::Dot(p - from, d) / d.SqrLength());
                if (engine::Vec2::Distance(from + d * t, p) < 0.72f) return false;
            }
        return true;
    }
    void Shoot() {
        engine::Object* cat = run_.Catapult();
        std::string colour = cat->tag();
        engine::Vec2 from = cat->transform()->position();
        auto& check = CheckFallBall::Instance();
        int bestScore = -1;
        engine::Vec2 best{0, 3};
        for (int r = 0; r < check.rows(); ++r)
            for (int c = 0; c < check.columns(); ++c) {
                if (BallAt(r, c)) continue;
                engine::Object* cell = check.Cell(r, c);
                Grid* g = cell->GetComponent<Grid>();
                if (g->Busy() && Live(g->Busy())) continue;
                engine::Vec2 to = cell->transform()->position();
                if (to.y > 6 || to.y < -1.5f) continue;
                int same = 0, any = 0;
                int s = (r % 2 == 0) ? -1 : 0;
                const int nb[6][2] = {{r - 1, c + s}, {r - 1, c + s + 1}, {r, c - 1}, {r, c + 1}, {r + 1, c + s}, {r + 1, c + s + 1}};
                for (auto& n : nb) {
                    if (n[0] < 0 || n[1] < 0 || n[0] >= check.rows() || n[1] >= check.columns()) continue;
                    if (engine::Object* b = BallAt(n[0], n[1])) {
                        ++any;
                        same += b->tag() == colour;
                    }
                }
                if (any == 0 && r != 0) continue;
                if (!Clear(from, to)) continue;
                int score = same * 10 + r;
                if (score > bestScore) {
                    bestScore = score;
                    best = to;
                }
            }
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({best.x, best.y, 0});
        float sx = s.x, sy = engine::Camera::kScreenHeight - s.y;
        script_ << frame() + 1 << " down " << sx << " " << sy << "\n";
        script_ << frame() + 2 << " up " << sx << " " << sy << "\n";
        run_.Shoot(best.x, best.y);
    }
    static int64_t frame() { return engine::Engine::Current().frame(); }

    LevelScene& run_;
    std::ostringstream script_;
};

}  // namespace testsupport
