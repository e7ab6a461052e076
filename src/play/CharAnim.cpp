/*
 * Logs its start and caches the animator found through GetComponent.
 */
#include "play/CharAnim.h"

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/object.h"

void CharAnim::Start() {
    engine::Log::Info("CharAnim start");
    anim = GetComponent<engine::Animator>();
}
