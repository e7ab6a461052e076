#include "progress/BasePanel.h"

#include "engine/object.h"

void BasePanel::Show(bool visible) {
    alpha = visible ? 1.0f : 0.0f;
    interactable = visible;
    blocksRaycasts = visible;
}

void BasePanel::OnEnter() {
    Show(true);
    transform()->SetAsLastSibling();
}
void BasePanel::OnPause() { Show(false); }
void BasePanel::OnResume() { Show(true); }
void BasePanel::OnExit() { Show(false); }
