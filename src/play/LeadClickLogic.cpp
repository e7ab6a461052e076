#include "play/LeadClickLogic.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "play/DarkEffect.h"
#include "play/LeadPanel.h"
#include "shared/SceneNames.h"

void LeadClickLogic::OnPointerDown(const engine::PointerEvent&) {
    if (gameObject()->name() != "Lead3Click") return;
    if (engine::Object* cam = engine::Find(scene_names::kMainCameraUI))
        if (auto* dark = cam->GetComponent<DarkEffect>()) dark->SetEnabled(false);
    // The area outlives the panel; a press once the panel is gone ends nothing.
    engine::Object* ui = engine::Find(scene_names::kUIManage);
    engine::Object* panel = ui ? ui->Find("LeadPanel(Clone)") : nullptr;
    if (auto* lead = panel ? panel->GetComponent<LeadPanel>() : nullptr) lead->Lead3ClickLogic();
}
