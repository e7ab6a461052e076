// A butterfly crossing the level sideways: it starts beside the field at a random height, flies
// 18 units straight across and is gone once it leaves the band -4 to 4 or a shot bubble touches it.
// Decoration only; the level's own rules make none (see creatorButterFly).
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

class butterfly : public engine::Component {
public:
    engine::Vec3 tempPosition{};   // where the current flight started
    engine::Vec3 targetPrepare{};  // where it ends
    bool started = false;
    bool isPaused = false;
    float startTime = 0;
    bool arcadeMode = false;
    /// 1 starts on the right and flies left; anything else starts on the left, mirrored.
    int32_t revertButterFly = 0;

    /// Starts a flight to the point.
    void flyTo(engine::Vec3 vector);
    /// The same: keeps the butterfly's depth and flies from where it is to the point.
    void bounceTo(engine::Vec3 vector3);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine Fly();
};
