/*
 * Simulates and draws simple particle effects. Play starts emission with a burst, Update ages and
 * moves the particles and adds new ones at the set rate, and Draw fades each one out over its
 * life. Positions are in world space, so particles already emitted stay behind when the emitter
 * moves. The system counts as playing until emission has stopped and the last particle is gone.
 */
#include "engine/particles.h"

#include <cmath>

#include "engine/object.h"
#include <random>
#include "engine/sprite.h"
#include "engine/time.h"

namespace engine {

namespace {
// Effects draw from their own numbers so they never shift the game's random sequence.
float Rand(float lo, float hi) {
    // The fixed seed gives the same sequence in every run.
    static std::minstd_rand rng(12345);
    return lo + (hi - lo) * (rng() - rng.min()) / float(rng.max() - rng.min());
}
}  // namespace

template <class F>
void ParticleSystem::ForTree(bool withChildren, F f) {
    if (!withChildren) {
        f(this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem* p) {
        // Only a stopped system restarts its clock and bursts; calling Play on one that is still
        // emitting changes nothing here.
        if (!p->playing_ || !p->emitting_) p->time_ = 0, p->owed_ = 0, p->Emit(p->burstCount);
        p->playing_ = p->emitting_ = true;
        p->started_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    // Ends emission only. Living particles finish their time, unless Clear removes them.
    ForTree(withChildren, [](ParticleSystem* p) { p->emitting_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem* p) { p->particles_.clear(); });
}

void ParticleSystem::Start() {
    // A system that was already played by hand does not burst a second time.
    if (playOnAwake && !started_) Play(false);
}

void ParticleSystem::Emit(int count) {
    Vec3 origin = transform()->position();
    float up = transform()->rotation() + 90;
    // At the limit the remaining particles are dropped, not made up later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // The square root spreads particles evenly over the disc. A draw of 0.25 gives half the
        // radius, which encloses a quarter of the area; without the root they would crowd the
        // center.
        float a = Rand(0.0f, 2 * kPi), r = shapeRadius * std::sqrt(Rand(0.0f, 1.0f));
        p.pos = origin + Vec3(std::cos(a) * r, std::sin(a) * r, 0);
        // The 90 degrees added to the rotation make an unrotated emitter shoot upward.
        float dir = (up + Rand(-coneAngle, coneAngle)) * kDeg2Rad;
        p.vel = Vec2(std::cos(dir), std::sin(dir)) * startSpeed;
        // The minimum keeps Draw from dividing by a zero lifetime.
        p.life = std::max(0.01f, startLifetime);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        p.vel.y -= 9.81f * gravityModifier * dt;
        p.pos += Vec3(p.vel * dt);
    }
    // Removal before emission frees room under maxParticles, and new particles start at age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    time_ += dt;
    if (emitting_) {
        // The fraction carries over: 25 per second at a step of 0.1 owes 2.5, so 2 are emitted now
        // and 3 on the next step.
        owed_ += rateOverTime * dt;
        int n = static_cast<int>(owed_);
        owed_ -= n;
        Emit(n);
        if (!loop && time_ >= duration) emitting_ = false;
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(RenderContext& ctx) {
    const Raster* dot = sprite ? nullptr : ctx.SoftDot();
    for (const auto& p : particles_) {
        float h = p.size / 2;
        Vec3 q[4] = {p.pos + Vec3(-h, -h), p.pos + Vec3(h, -h), p.pos + Vec3(h, h), p.pos + Vec3(-h, h)};
        Color c = p.color;
        // Update has removed particles that reached their lifetime, so the fade stays above zero.
        c.a *= 1 - p.age / p.life;
        if (sprite) {
            DrawSpriteQuad(ctx, sprite.get(), q, c, false, false);
        } else {
            SDL_FPoint t[4];
            for (int i = 0; i < 4; ++i) t[i] = ctx.WorldToTarget(q[i]);
            ctx.Quad(dot, t, c);
        }
    }
}

}  // namespace engine
