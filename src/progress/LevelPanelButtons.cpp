/*
 * Links a panel's child objects, found by path, to sounds, actions and tweens. A missing button
 * costs only a warning, so the rest of the panel still gets wired. PopIn and FadeOutThen just
 * start their tweens and return at once; what follows the fade sits in its completion callback.
 */
#include "progress/LevelPanelButtons.h"

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "online/FacebookAutoCheck.h"
#include "online/mGameDate.h"
#include "play/AudioManager.h"
#include "progress/BasePanel.h"
#include "progress/ButtonExtension.h"

namespace levelpanels {

void Wire(engine::Object* panel, const char* path, std::function<void()> action) {
    engine::Object* o = panel->Find(path);
    if (!o) {
        engine::Log::Warning(panel->name() + ": no button " + path);
        return;
    }
    ButtonExtension::CheckButtongAttribute(o->transform());
    // The handler keeps its own copy of the action, because it runs long after Wire has returned.
    ButtonExtension::SettingButton(o->transform(), [action] {
        AudioManager::GetAudio().PlaySound(EnumName(AudioEnum::button));
        if (action) action();
    });
}

void WireLogin(engine::Object* panel, const char* path) {
    if (engine::Object* o = panel->Find(path))
        if (!o->GetComponent<FacebookAutoCheck>()) o->AddComponent<FacebookAutoCheck>();
    Wire(panel, path, [] { mGameDate::FacebookLogic(nullptr); });
}

void RecheckLogin(engine::Object* panel, const char* path, engine::Ref<engine::Object>& cached, const char* missing) {
    if (!cached) {
        cached = panel->Find(path);
        if (!cached) engine::Log::Warning(missing);
    }
    if (cached) {
        cached->SetActive(false);
        cached->SetActive(true);
    }
}

void PopIn(engine::Object* panel) {
    if (engine::Object* dialog = panel->Find("Panel")) {
        dialog->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        engine::Tween::Scale(dialog->transform(), 1, 0.3f).SetEase(engine::Ease::InOutBack);
    }
}

void FadeOutThen(BasePanel* panel, std::function<void()> then) {
    engine::CanvasGroup* g = panel->GetCanvasGroup();
    // Taps stop before the fade starts, so a second tap cannot set off another action during the
    // 0.3 s.
    g->blocksRaycasts = false;
    g->interactable = false;
    // The callback may itself destroy the object, so a Ref is kept and tested after it has run.
    engine::Ref<engine::Object> object = panel->gameObject();
    engine::Tween::Fade(g, 0, 0.3f).OnComplete([object, then] {
        if (then) then();
        if (object) engine::Destroy(object.get());
    });
}

}  // namespace levelpanels
