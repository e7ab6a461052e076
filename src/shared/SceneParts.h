// Small helpers for the code that builds a scene's objects: a positioned child and a sprite on it.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/transform.h"

namespace scene_parts {

/// A new object `name` under `parent` (at the root when none) at the local position `local`.
inline engine::Object* Child(engine::Object* parent, const std::string& name, engine::Vec3 local = {}) {
    engine::Object* o = engine::CreateObject(name, parent ? parent->transform() : nullptr);
    o->transform()->SetLocalPosition(local);
    return o;
}

/// A sprite on `o`, drawn `size` world units large at drawing order `order`; no picture when
/// `sprite` is empty.
inline engine::SpriteRenderer* Look(engine::Object* o, const std::string& sprite, engine::Vec2 size, int order = 0) {
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    if (!sprite.empty()) r->sprite = engine::Sprite::Load(sprite);
    r->size = size;
    r->sortingOrder = order;
    return r;
}

/// A particle system on `o` that throws `count` pieces once each time it is played (not on
/// its own): `duration` seconds long, each piece living `life` s at `speed`, `size` large.
inline engine::ParticleSystem* Burst(engine::Object* o, float duration, int count, float life, float speed, float size,
                                     int order) {
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = duration;
    ps->rateOverTime = 0;
    ps->burstCount = count;
    ps->startLifetime = life;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->sortingOrder = order;
    return ps;
}

}  // namespace scene_parts
