#include "play/TutorialTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/animator.h"
#include "engine/scene.h"
#include "shared/SceneParts.h"

namespace play {

namespace {

using engine::Object;
using scene_parts::Child;
using scene_parts::Look;

/// The swap hint: the swap sign between the two launcher bubbles fades in, turns and beats twice,
/// then fades out. It waits inactive; the idle hint shows it by switching it off and on.
Object* BuildChangeAni() {
    Object* hint = engine::CreateObject("ChangeAni");
    Object* sign = Child(hint, "Sign", {-0.55f, 0.62f, 0});
    Look(sign, "Sprites/Level/Change", {0.55f, 0.55f}, 120);
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "ChangeAni";
    clip->length = 2.4f;
    using P = engine::AnimProperty;
    clip->AddCurve("Sign", P::Alpha, {{0, 0}, {0.25f, 1}, {2.0f, 1}, {2.4f, 0}});
    const std::vector<engine::AnimationClip::Key> beat{{0, 0.6f}, {0.3f, 1}, {0.7f, 1.25f}, {1.0f, 1},
                                                       {1.4f, 1.25f}, {1.7f, 1}, {2.4f, 1}};
    clip->AddCurve("Sign", P::ScaleX, beat);
    clip->AddCurve("Sign", P::ScaleY, beat);
    clip->AddCurve("Sign", P::Rotation, {{0, 0}, {1.7f, -360}, {2.4f, -360}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"ChangeAni", clip, 1});
    controller->defaultState = "ChangeAni";
    hint->AddComponent<engine::Animator>()->controller = controller;
    hint->SetActive(false);
    return hint;
}

}  // namespace

void RegisterTutorialTemplates() { engine::Templates::Register("GameAnimaionPrefab/ChangeAni", BuildChangeAni); }

}  // namespace play
