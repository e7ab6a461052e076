/*
 * Each timed check compares the two renderers' enabled flags and writes only on a difference; both
 * renderers are looked up on first need and kept in handles, with a new lookup while a handle is
 * empty.
 */
#include "play/FollPointStatue.h"

#include "engine/sprite.h"
#include "engine/time.h"

engine::SpriteRenderer* FollPointStatue::GetmparentSpriteRender() {
    if (!mParentSpriteRender)
        if (engine::Object* parent = gameObject()->parent()) mParentSpriteRender = parent->GetComponent<engine::SpriteRenderer>();
    return mParentSpriteRender.get();
}

engine::SpriteRenderer* FollPointStatue::mSpriterender() {
    if (!spriterender) spriterender = GetComponent<engine::SpriteRenderer>();
    return spriterender.get();
}

void FollPointStatue::Update() {
    CountTime += engine::Time::deltaTime();
    if (CountTime <= TimeDistance) return;
    // The overshoot is dropped: at 0.5 with 0.2 s frames, a check comes every 0.6 s.
    CountTime = 0;
    engine::SpriteRenderer* parent = GetmparentSpriteRender();
    engine::SpriteRenderer* own = mSpriterender();
    if (parent && own && own->enabled() != parent->enabled()) own->SetEnabled(parent->enabled());
}
