/*
 * Keeps which boost is armed and makes the screen match it. The kind is static, so it can be set
 * and read without an overlay; GetBoostType(value) stores it, lets Apply change pictures, settings
 * and preview when an overlay exists, and tells ThreadManager in either case. ShowPanel and
 * HidePanel switch the object itself, and the button leads to OnButton, which returns the boost
 * through InitScript.
 */
#include "play/BoostMaskContral.h"

#include "engine/button.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "play/ThreadManager.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "shared/SceneNames.h"

namespace {

engine::Object* Mask() {
    engine::Object* canvas = engine::Find(scene_names::kCanvas);
    return canvas ? canvas->Find(scene_names::kBoostMask) : nullptr;
}

// Switches the renderer and not the object, so the preview's active state stays as other code left
// it. A missing object or renderer is ignored.
void ShowPreview(bool show) {
    engine::Object* meshes = engine::Find(scene_names::kMeshes);
    engine::Object* ghost = meshes ? meshes->Find(scene_names::kPrefabPoint) : nullptr;
    if (auto* look = ghost ? ghost->GetComponent<engine::SpriteRenderer>() : nullptr) look->SetEnabled(show);
}

bool IsBall(BoostType t) { return t == BoostType::ColorBallBoost || t == BoostType::FireBallBoost; }

}  // namespace

BoostMaskContral* BoostMaskContral::GetBoostMaskContral() {
    if (!instance)
        if (engine::Object* mask = Mask()) instance = mask->GetComponent<BoostMaskContral>();
    return instance.get();
}

// The kind is stored before anything else, so code reached from here already reads the new one.
// Without an overlay just the preview follows: shown for None, hidden for the other kinds.
void BoostMaskContral::GetBoostType(BoostType value) {
    mBoostType = value;
    if (BoostMaskContral* overlay = GetBoostMaskContral()) overlay->Apply(value);
    else ShowPreview(value == BoostType::None);
    ThreadManager::GetExistLeadPanelStatue(IsBall(value));
}

void BoostMaskContral::Apply(BoostType value) {
    // Looked up on first need and kept. A settings object without a CanvasGroup gets one, since
    // the group is what hides it below.
    if (!mSettingCanvasGroup)
        if (engine::Object* ui = engine::Find(scene_names::kUIManage))
            if (engine::Object* settings = ui->Find("Settings")) {
                mSettingCanvasGroup = settings->GetComponent<engine::CanvasGroup>();
                if (!mSettingCanvasGroup) mSettingCanvasGroup = settings->AddComponent<engine::CanvasGroup>();
            }
    auto settings = [this](bool shown) {
        if (engine::CanvasGroup* g = mSettingCanvasGroup.get()) {
            // Zero alpha only makes the group invisible; the other two flags keep its buttons from
            // taking touches meanwhile.
            g->alpha = shown ? 1.0f : 0.0f;
            g->interactable = shown;
            g->blocksRaycasts = shown;
        }
    };
    if (IsBall(value)) {
        const size_t n = value == BoostType::ColorBallBoost ? 0 : 1;
        if (!BoostIcon)
            if (engine::Object* o = gameObject()->Find(scene_names::kBoostMaskIcon)) BoostIcon = o->GetComponent<engine::SpriteRenderer>();
        if (!BoostTextIcon)
            if (engine::Object* o = gameObject()->Find(scene_names::kBoostMaskText)) BoostTextIcon = o->GetComponent<engine::SpriteRenderer>();
        // A picture list too short for the index leaves the old sprite in place.
        if (BoostIcon && n < TypeSPrite.size()) BoostIcon->sprite = TypeSPrite[n];
        if (BoostTextIcon && n < TypeTextSprite.size()) {
            // The name keeps its height and its own proportions.
            BoostTextIcon->sprite = TypeTextSprite[n];
            const engine::Sprite* word = TypeTextSprite[n].get();
            if (word && word->height() > 0 && BoostTextIcon->size) {
                float h = BoostTextIcon->size->y;
                // Width follows from the kept height: a 200 x 50 picture at height 0.5 becomes 2
                // wide. As the height never changes, switching between boosts does not make the
                // size drift.
                BoostTextIcon->size = engine::Vec2{h * static_cast<float>(word->width()) / static_cast<float>(word->height()), h};
            }
        }
        settings(false);
        ShowPreview(false);
    } else if (value == BoostType::FiveBallsBoost) {
        // The settings group is left as it was, shown or hidden.
        ShowPreview(false);
    } else {
        settings(true);
        ShowPreview(true);
    }
}

void BoostMaskContral::ShowPanel(BoostType type) {
    if (engine::Object* mask = Mask()) mask->SetActive(true);
    GetBoostType(type);
}

// Leaves mBoostType, the settings group and the preview alone; GetBoostType(None) is what brings
// those back.
void BoostMaskContral::HidePanel() {
    if (engine::Object* mask = Mask()) mask->SetActive(false);
}

void BoostMaskContral::Start() {
    if (engine::Object* btn = gameObject()->Find(scene_names::kBoostMaskButton))
        if (auto* button = btn->GetComponent<engine::Button>()) {
            // The listener holds a handle instead of a raw this, so a press after the overlay is
            // gone does nothing.
            engine::Ref<BoostMaskContral> self = this;
            button->onClick.AddListener([self] {
                if (self) self->OnButton();
            });
        }
}

void BoostMaskContral::OnButton() {
    // Only a boost still waiting on the launcher goes back: once it is shot (the overlay shows
    // until its effect ends) a press gives nothing back and spends nothing.
    if (!IsBall(mBoostType) || !InitScript::Instance) return;
    InitScript::Instance->SpendBoost(mBoostType, false);
    // Both launcher slots are cleared, so the fire mark cannot stay on either bubble once the
    // boost is back in stock. Empty slots are skipped.
    if (mainscript* ms = mainscript::Instance.get())
        for (Grid* slot : {ms->GetBoxCatapult_Grid(), ms->GetBoxSecond_Grid()})
            if (engine::Object* b = slot ? slot->Busy() : nullptr)
                if (auto* rec = b->GetComponent<ball>()) rec->fireBall = false;
}

void BoostMaskContral::Reset() {
    mBoostType = BoostType::None;
    instance.reset();
}
