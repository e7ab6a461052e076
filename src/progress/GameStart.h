// A start-up hook: readies the services. Its developer button that wipes every stored setting is
// placed in no scene of the game.
#pragma once

#include "engine/component.h"

class GameStart : public engine::Component {
public:
    void Awake() override;
    /// Deletes every stored setting (a developer button).
    static void CleanGameData();
};
