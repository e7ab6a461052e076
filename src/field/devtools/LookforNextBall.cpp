#include "field/devtools/LookforNextBall.h"

#include <string>

#include "engine/collider.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics2d.h"

namespace {
void Note(const engine::Object* other) {
    if (other) engine::Log::Info("LookforNextball:" + other->name());
}
}  // namespace

void LookforNextBall::OnCollisionEnter2D(const engine::Collision2D& collision) { Note(collision.gameObject); }

void LookforNextBall::OnTriggerEnter2D(engine::Collider2D* other) { Note(other ? other->gameObject() : nullptr); }
