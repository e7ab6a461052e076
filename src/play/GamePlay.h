// The state of the level in play. The setter's win, lose, wait and banner sequences come with the
// level play; here the state is only held.
#pragma once

#include "engine/component.h"
#include "shared/Enums.h"

class GamePlay : public engine::Component {
public:
    static inline GamePlay* Instance = nullptr;
    GameState gameStatus = GameState::BlockedGame;

    /// The level's state; BlockedGame while no level runs.
    static GameState GameStatus() { return Instance ? Instance->gameStatus : GameState::BlockedGame; }
    static void GameStatus(GameState value) {
        if (Instance) Instance->gameStatus = value;
    }

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
