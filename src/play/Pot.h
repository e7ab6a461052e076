// A pot at the bottom of the play area: a falling bubble that lands in it is caught, scores the
// pot's value (doubled while the combo doubles the score) and is destroyed. The splash, the pot
// sound, the banner and the bee bonus come with the pots.
#pragma once

#include "engine/component.h"

class Pot : public engine::Component {
public:
    int score = 10;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
