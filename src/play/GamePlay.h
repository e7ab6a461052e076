// The state of the level in play. Every part of play reads the state through GameStatus and
// changes it only through it; entering a state carries its side effects: the win sequence (the
// remaining moves shot as bonus bubbles, the better stars and score stored, the result panel),
// the lose sequence (the continue panel), the one-second wait after a closed panel, the opening
// banner.
#pragma once

#include <atomic>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "shared/Enums.h"
#include "shared/ProcessState.h"

class ball;

class GamePlay : public engine::Component {
public:
    static inline engine::Ref<GamePlay> Instance;
    /// The state as one word, readable from the idle-hint thread (BlockedGame between levels).
    static inline std::atomic<int> sharedStatus{static_cast<int>(GameState::Playing)};
    /// Longest wait for the bonus bubbles to leave the screen before the result is stored anyway.
    static constexpr float kMaxFallWait = 10.0f;

    GameState gameStatus = GameState::Playing;
    bool winStarted = false;
    engine::Ref<engine::Object> EampWin;
    float EampX = -3.0f;
    bool EampshotLeft = true;
    float EampAddAnge = 0.3f;

    /// The state of the running level; BlockedGame while no level runs.
    static GameState GameStatus();
    static void GameStatus(GameState value);

    void Awake() override;
    void OnDestroy() override;

    engine::Routine WinAction();
    engine::Routine LoseAction();
    engine::Routine WaitAfterClose();
    void ShowPreTutorial();
    void ShowLevelCleared(bool show);
    /// The push of one bonus bubble, sweeping left and right.
    void GameWinShotAngle(ball* mball);
    /// The x of the next bonus push (the sweep without the push), for tests.
    float NextShotX();

private:
    void SetStatus(GameState v);
    engine::Routine DelayedWinChange();
    /// Stores the better stars and score and opens the result panel.
    void StoreResult();

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("GamePlay", &GamePlay::Reset);
};
