/*
 * Shows and hides a panel through one canvas group, whose alpha, interactable and blocksRaycasts
 * Show changes together. A panel that fades out keeps its tween in exitFade_, which lets a new
 * OnEnter cancel the pending destruction.
 */
#include "progress/BasePanel.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "progress/UIManager.h"

engine::CanvasGroup* BasePanel::GetCanvasGroup() {
    if (!CanvasGroup) {
        CanvasGroup = GetComponent<engine::CanvasGroup>();
        if (!CanvasGroup) CanvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    }
    return CanvasGroup.get();
}

void BasePanel::Show(bool visible) {
    engine::CanvasGroup* g = GetCanvasGroup();
    g->alpha = visible ? 1.0f : 0.0f;
    g->interactable = visible;
    g->blocksRaycasts = visible;
}

void BasePanel::OnEnter() {
    // Must precede Show: a fade left running would pull alpha back to 0 and then destroy the
    // panel.
    exitFade_.Kill();
    Show(true);
    transform()->SetAsLastSibling();
}
void BasePanel::OnPause() { Show(false); }
void BasePanel::OnResume() { Show(true); }
void BasePanel::OnExit() { Show(false); }

void BasePanel::FadeOutAndDestroy(UIPanelType type, float seconds) {
    engine::CanvasGroup* g = GetCanvasGroup();
    g->interactable = false;
    g->blocksRaycasts = false;
    engine::Ref<BasePanel> self = this;
    exitFade_ = engine::Tween::Fade(g, 0, seconds).OnComplete([self, type] {
        if (!self) return;
        UIManager& ui = UIManager::Instance();
        // If another panel now holds the cache entry for this type, that entry is left alone and
        // only this object goes.
        if (ui.CachedPanel(type) == self.get()) ui.DestroyPanel(type);
        engine::Destroy(self->gameObject());
    });
}
