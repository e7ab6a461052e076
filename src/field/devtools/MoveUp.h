// A placeholder component left for the developer's scenes; it does nothing, on contact neither.
#pragma once

#include "engine/component.h"

class MoveUp : public engine::Component {
public:
    void OnCollisionEnter2D(const engine::Collision2D&) override {}
};
