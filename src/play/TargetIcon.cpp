#include "play/TargetIcon.h"

#include "engine/log.h"
#include "field/LevelData.h"

void TargetIcon::Start() {
    int index = -1;
    switch (LevelData::Mode()) {
        case ModeGame::Vertical: index = 0; break;
        case ModeGame::Rounded: index = 1; break;
        case ModeGame::CleanAllBall:
            index = 2;
            engine::Log::Info("ModeGame.CleanAllBall");
            break;
        case ModeGame::Animals: return;
    }
    if (index >= static_cast<int>(targets.size())) index = 0;
    if (targets.empty()) return;
    if (auto* look = GetComponent<engine::SpriteRenderer>()) look->sprite = targets[index];
}
