// A leftover of a character's look: it notes its start and keeps its animator, nothing more.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Animator;
}

class CharAnim : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;

    void Start() override;
};
