// A developer's contact logger: every collision or trigger contact that begins is written to the
// log with the other object's name.
#pragma once

#include "engine/component.h"

class LookforNextBall : public engine::Component {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
