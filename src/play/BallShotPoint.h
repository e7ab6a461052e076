// The launcher pointer: each frame it follows the held touch, turns toward it and decides whether
// the aim is valid (the touch must lie more than 0.5 above the launcher, and not straight above
// it). It publishes the decision in MGameSwitch::CloseLineOnAngle, which the shot and the aiming
// line read, and switches the aim particles, the landing marker and the landing preview with it.
// It runs before the aiming line, so the line always sees this frame's decision.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/particles.h"

class BallShotPoint : public engine::Component {
public:
    engine::Vec2 StartPoint;
    engine::Vec2 dir;
    float angle = 0;
    engine::Vec2 count;
    bool Draw = false;
    std::vector<engine::Ref<engine::ParticleSystem>> PRS;
    bool IsPlay = false;
    bool HadOpen = false;

    /// A release shoots only for a touch above this height (the shot's own gate): a touch lower
    /// than that is no aim either, so the line never shows an aim that would not shoot.
    static constexpr float kLowestShotY = -2.5f;

    /// The launcher angle for an aim offset, or false when the aim is too low (dy at most 0.5)
    /// or straight up (dx exactly 0).
    static bool AimAngle(engine::Vec2 offset, float& degrees);

    void Start() override;
    void Update() override;

    void CloseParticleSystem();
    void OpenParttcleSystem();
    void PRSColorUpdate(engine::ParticleSystem* particle);
    void PlayPeopleAni();

private:
    /// Not aiming this frame: the line closes and the particles stop.
    void Refuse();
};
