// A panel whose screen is not built yet: a box with its name and one button, which does what the
// panel's close button will do (close it, or leave the level for the map).
#pragma once

#include <functional>

#include "progress/BasePanel.h"

class StandInPanel : public BasePanel {
public:
    std::function<void()> close;

    void ButtonCloseLogic() override {
        if (close) close();
    }
};
