// The target flight of a top star: a copy of the star flies from its cell to the target icon of the
// HUD, counting one target collected as it sets off, and vanishes a moment after it arrives. The
// star it came from is moved under the field so that it follows the field as it scrolls.
#pragma once

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "engine/routine.h"

class SmoothMove : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine Fly();

    engine::Vec3 targetPos;
    engine::AnimationCurve curveX, curveY;
    float speed = 0.5f;
    float startTime = 0;
};
