// Simple particle emitters: particles born at the object (within a circle of shapeRadius) at
// `rateOverTime` a second plus an opening burst, flying at startSpeed in a random direction
// within the cone around the object's up axis, pulled by gravity, fading out over their
// lifetime; never more than maxParticles alive. Play, Stop (the living ones finish), Clear.
#pragma once

#include <memory>
#include <vector>

#include "engine/renderer.h"

namespace engine {

class Sprite;

class ParticleSystem : public Renderable {
public:
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.2f;
    Color startColor = Color::White();
    float gravityModifier = 0;
    float rateOverTime = 10;
    int burstCount = 0;
    int maxParticles = 100;
    float shapeRadius = 0;
    /// Half-angle of the emission cone in degrees (180: every direction).
    float coneAngle = 180;
    std::shared_ptr<Sprite> sprite;  // none: a soft dot

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Start() override;
    void Update() override;
    void Draw(RenderContext& ctx) override;

private:
    struct Particle {
        Vec3 pos;
        Vec2 vel;
        float age = 0, life = 1, size = 0.2f;
        Color color;
    };
    template <class F>
    void ForTree(bool withChildren, F f);
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool started_ = false;
    float time_ = 0;
    float owed_ = 0;  // fractional particles carried to the next frame
};

}  // namespace engine
