// The level's combo display on the scene object "GameShowCombo": the praise for a large drop and
// the combo number. Its pictures and animations come with the combo display; for now it keeps
// what it was asked to show.
#pragma once

#include "engine/component.h"
#include "shared/Enums.h"

class GameShowCombo : public engine::Component {
public:
    /// Shows the praise (Awsome, WellDone or Fantastic).
    void ShowComboAnimation(AudioEnum praise) {
        lastPraise = praise;
        ++praises;
    }
    void GetCombonumber(int value) { combonumber = value; }

    AudioEnum lastPraise = AudioEnum::None;
    int praises = 0;
    int combonumber = 0;
};
