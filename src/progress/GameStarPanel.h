// The level start panel: shows the level chosen on the map and starts it. Its look and contents
// come with the start panel itself.
#pragma once

#include "progress/BasePanel.h"

class GameStarPanel : public BasePanel {
public:
    /// Fills the panel for the stored "OpenLevel".
    void PanelSetting();
};
