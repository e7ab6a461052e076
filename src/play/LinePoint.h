// One dot of the aiming line: it glides toward the place of the next dot and starts again, so the
// trail flows toward the contact. The last dot of a stroke has nowhere to go and hides itself.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

class LinePoint : public engine::Component {
public:
    int nextWayPoint = 0;
    float timeToLerp = 5;
    float timeLerped = 0;
    float speed = 2.5f;
    engine::Vec2 startPoint;
    engine::Vec2 nextPoint;

    void Start() override;
    void Update() override;
};
