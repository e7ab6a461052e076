#include "play/BoostMaskContral.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "shared/SceneNames.h"

namespace {
engine::Object* Mask() {
    engine::Object* canvas = engine::Find(scene_names::kCanvas);
    return canvas ? canvas->Find(scene_names::kBoostMask) : nullptr;
}
}  // namespace

void BoostMaskContral::ShowPanel(BoostType type) {
    if (engine::Object* mask = Mask()) mask->SetActive(true);
    GetBoostType(type);
}

void BoostMaskContral::HidePanel() {
    if (engine::Object* mask = Mask()) mask->SetActive(false);
}
