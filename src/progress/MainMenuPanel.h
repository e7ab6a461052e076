// The map's own panel, open under every other panel while the map shows. Here it shows the gems
// and lives; its buttons and counters come with the map's panel itself.
#pragma once

#include "engine/text.h"
#include "progress/BasePanel.h"

class MainMenuPanel : public BasePanel {
public:
    engine::Ref<engine::Text> gemsText;
    engine::Ref<engine::Text> livesText;

    void Update() override;
};
