#include "play/Bug.h"

#include "engine/sprite.h"
#include "play/GamePoolManager.h"

void Bug::mStart() {
    UpdateStage = false;
    BugStage(1);
    ChangeColor(0);
}

void Bug::ChangeColor(int i) {
    color = i;
    if (i >= 0 && i < static_cast<int>(textures.size()))
        if (auto* look = GetComponent<engine::SpriteRenderer>()) look->sprite = textures[static_cast<size_t>(i)];
    if (i > 0 && !UpdateStage) ChangeStage();
}

void Bug::ChangeStage() {
    if (UpdateStage) return;
    UpdateStage = true;
    BugStage(2);
}

void Bug::MoveOut() {
    transform()->SetParent(nullptr, true);
    if (GamePoolManager* pools = GamePoolManager::Instance()) pools->Recycle(gameObject(), poolParent.get());
}
