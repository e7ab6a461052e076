/*
 * Picks a picture index from the selected target on the map, or from the level's mode elsewhere,
 * and puts that picture on the object's Image or, failing that, its SpriteRenderer.
 */
#include "play/TargetIcon.h"

#include "engine/graphic.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "field/LevelData.h"
#include "progress/InitScript.h"

void TargetIcon::Start() {
    if (engine::SceneManager::ActiveSceneName() == "map") {
        // Without an InitScript the target is none, and the icon stays as it was.
        const Target target = InitScript::Instance ? InitScript::Instance->currentTarget : Target::none;
        if (target == Target::Cherry) Show(1);
        else if (target == Target::Top) Show(0);
        return;
    }
    switch (LevelData::Mode()) {
        case ModeGame::Vertical: Show(0); break;
        case ModeGame::Rounded: Show(1); break;
        case ModeGame::CleanAllBall:
            engine::Log::Info("ModeGame.CleanAllBall");
            Show(2);
            break;
        case ModeGame::Animals: break;
    }
}

void TargetIcon::Show(int index) {
    if (targets.empty()) return;  // nothing to show
    // Runs before the scale is chosen: index 1 with a single picture becomes 0 and is shown at
    // scale 1, not 0.28.
    if (index >= static_cast<int>(targets.size())) index = 0;
    const std::shared_ptr<engine::Sprite>& sprite = targets[static_cast<size_t>(index)];
    if (auto* image = GetComponent<engine::Image>()) {
        image->sprite = sprite;
        image->SetNativeSize();
    } else if (auto* look = GetComponent<engine::SpriteRenderer>()) {
        look->sprite = sprite;
        look->size.reset();  // the picture's own size
    }
    const float scale = index == 1 ? 0.28f : 1;
    transform()->SetLocalScale({scale, scale, scale});
}
