// The level's combo display on the scene object "GameShowCombo": the praise for a large drop and
// the combo number. Its pictures and animations come with the combo display; for now it keeps
// what it was asked to show.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "shared/Enums.h"

namespace engine {
class Object;
}

class GameShowCombo : public engine::Component {
public:
    /// Shows the praise (Awsome, WellDone or Fantastic).
    void ShowComboAnimation(AudioEnum praise) {
        lastPraise = praise;
        ++praises;
    }
    void GetCombonumber(int value) { combonumber = value; }
    /// The number font of a bubble's colour: green, red, violet and yellow their own, any other
    /// kind the first. Empty (the text's default) while the display has no fonts.
    std::string GetFontByBall(const engine::Object* mball) const;

    /// The number fonts by colour: Blue, Green, Red, Violet, Yellow.
    std::vector<std::string> AllNumberFont;

    AudioEnum lastPraise = AudioEnum::None;
    int praises = 0;
    int combonumber = 0;
};
