/*
 * Keeps one shared object that finds the burst's skeleton when needed, moves it and restarts its
 * animation. Without a skeleton a request does nothing, and its action is neither stored nor run.
 */
#include "play/SpineAnimationManager.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/transform.h"
#include "shared/SceneNames.h"

SpineAnimationManager& SpineAnimationManager::Instance() {
    static SpineAnimationManager instance;
    return instance;
}

// Only the skeleton reference is dropped; the shared object itself lives on, and the next burst
// looks the skeleton up again.
void SpineAnimationManager::Reset() { Instance().ColorBallSpine.reset(); }

engine::SkeletonAnimation* SpineAnimationManager::GetColorBallSpine() {
    if (!ColorBallSpine)
        if (engine::Object* o = engine::Find(scene_names::kColorBallAni2))
            ColorBallSpine = o->GetComponent<engine::SkeletonAnimation>();
    return ColorBallSpine.get();
}

void SpineAnimationManager::PlayColorballSpineAnimation(engine::Vec3 pos, SpineAnimationEvevnt evevnt,
                                                        std::function<void()> action) {
    engine::SkeletonAnimation* spine = GetColorBallSpine();
    if (!spine) return;
    // An empty std::function throws when called, so it is never subscribed.
    if (action) {
        auto run = [action](engine::TrackEntry*) { action(); };
        switch (evevnt) {
            case SpineAnimationEvevnt::start: spine->onStart.push_back(run); break;
            case SpineAnimationEvevnt::end: spine->onEnd.push_back(run); break;
            case SpineAnimationEvevnt::complete: spine->onComplete.push_back(run); break;
        }
    }
    spine->transform()->SetPosition(pos);
    // Comes after the subscription, so that a start action is already in place for this burst.
    spine->SetAnimation(0, "active", false);
}
