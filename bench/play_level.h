// Shared by the benchmarks that play a shipped level headless: open it, tell when the next shot
// may go, take a shot.
#pragma once

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "field/CheckMeshMove.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "field/creatorBall.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "game/game.h"

namespace benchplay {

/// Registers the game's scenes and loads shipped level `level` (the engine must exist).
inline void LoadLevel(int level) {
    game::RegisterGame();
    engine::Settings::SetInt("OpenLevel", level);
    engine::SceneManager::LoadScene("game");
}

/// The bubble waiting in the launcher, or none.
inline engine::Object* Catapult() {
    mainscript* ms = mainscript::Instance.get();
    Grid* g = ms ? ms->GetBoxCatapult_Grid() : nullptr;
    return g ? g->Busy() : nullptr;
}

/// The level is playing, settled (the field no longer scrolls) and a bubble waits in the
/// launcher: the next shot may go.
inline bool Ready() {
    mainscript* ms = mainscript::Instance.get();
    engine::Object* cat = Catapult();
    return ms && cat && cat->GetComponent<ball>()->newBall && !ms->newBall && !ms->newBall2 &&
           !ms->DestoryCoring() && creatorBall::Instance && creatorBall::Instance->GetCoundShot() &&
           !CheckMeshMove::GetMeshMovestatue() && GamePlay::GameStatus() == GameState::Playing;
}

/// Steps until the next shot may go (at most `limit` frames); false when it never may.
inline bool StepUntilReady(engine::Engine& eng, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
        if (Ready()) return true;
        eng.Step();
    }
    return Ready();
}

/// Presses the pointer at a point of the virtual screen (origin bottom left), holds it a few
/// frames while the aim settles, and releases it there.
inline void Shoot(engine::Engine& eng, engine::Vec2 screen) {
    engine::Input::FeedPointerDown(screen);
    for (int i = 0; i < 4; ++i) eng.Step();
    engine::Input::FeedPointerUp(screen);
}

/// Aims, as screen points, that spread the shots over the field, the side walls included.
inline engine::Vec2 AimOf(int shot) {
    static const float xs[] = {300, 420, 200, 520, 360, 250, 470, 150, 570, 330, 60, 680};
    return {xs[shot % 12], 630};
}

}  // namespace benchplay
