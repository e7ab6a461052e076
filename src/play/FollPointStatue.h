// Keeps a child's sprite shown exactly while its parent's sprite is, checked every
// `TimeDistance` seconds (0: every frame).
#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class SpriteRenderer;
}

class FollPointStatue : public engine::Component {
public:
    float TimeDistance = 0;
    float CountTime = 0;

    engine::SpriteRenderer* GetmparentSpriteRender();
    engine::SpriteRenderer* mSpriterender();
    void Update() override;

private:
    engine::Ref<engine::SpriteRenderer> mParentSpriteRender;
    engine::Ref<engine::SpriteRenderer> spriterender;
};
