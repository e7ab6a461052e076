// The scene's list of the game's fonts; it has no behaviour.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

class FontManager : public engine::Component {
public:
    std::vector<std::string> GameAllFont;
};
