#include "progress/BasePanel.h"

#include "engine/object.h"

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
    Show(true);
    transform()->SetAsLastSibling();
}
void BasePanel::OnPause() { Show(false); }
void BasePanel::OnResume() { Show(true); }
void BasePanel::OnExit() { Show(false); }
