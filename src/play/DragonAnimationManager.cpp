/*
 * Holds one lazily made manager that moves a scene armature to a point and plays it there. The
 * search for the armature happens at the first play request, and its outcome, found or not, stands
 * until Init replaces the manager.
 */
#include "play/DragonAnimationManager.h"

#include <memory>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/transform.h"
#include "shared/SceneNames.h"

namespace {
std::unique_ptr<DragonAnimationManager> g_instance;
}  // namespace

DragonAnimationManager& DragonAnimationManager::Instance() {
    if (!g_instance) g_instance = std::make_unique<DragonAnimationManager>();
    return *g_instance;
}

// Assigning the new object destroys the old one, so a reference obtained from Instance must not be
// kept across this call.
void DragonAnimationManager::Init() { g_instance = std::make_unique<DragonAnimationManager>(); }

void DragonAnimationManager::ColorBall_PlayAnimationg(engine::Vec3 pos) {
    if (!looked_) {
        looked_ = true;
        if (engine::Object* o = engine::Find(scene_names::kColorBallAni))
            ColorBallArmature = o->GetComponent<engine::Armature>();
    }
    engine::Armature* armature = ColorBallArmature.get();
    if (!armature) return;
    armature->transform()->SetPosition(pos);
    armature->Play();
}
