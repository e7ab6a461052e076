/*
 * Brackets the wait before play: OnEnable covers the banner's start, and Stop sets the game state
 * to Playing and switches the object off. Awake registers Stop under its name so that it can be
 * called by that name.
 */
#include "play/PreTutorial.h"

#include "engine/graphic.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/text.h"
#include "engine/transform.h"
#include "engine/scene.h"
#include "field/LevelData.h"
#include "play/GamePlay.h"
#include "play/SoundBase.h"
#include "play/TargetBannerContral.h"

void PreTutorial::Awake() { RegisterMethod("Stop", [this] { Stop(); }); }

int PreTutorial::BannerOf(int mode) {
    switch (static_cast<ModeGame>(mode)) {
        case ModeGame::Rounded: return 1;
        case ModeGame::CleanAllBall: return 3;
        default: return 2;
    }
}

void PreTutorial::OnEnable() {
    SoundBase::PlayOnce(&SoundBase::swish, 0);
    if (auto* own = GetComponent<engine::Image>()) own->SetEnabled(false);
    // Only direct children are reached, and a child with both an image and a text loses just the
    // image. Components are disabled rather than objects, so the children stay active.
    for (engine::Transform* t : transform()->children()) {
        engine::Object* child = t->gameObject();
        if (auto* image = child->GetComponent<engine::Image>()) image->SetEnabled(false);
        else if (auto* text = child->GetComponent<engine::Text>()) text->SetEnabled(false);
    }
    const int mode = static_cast<int>(LevelData::Mode());
    engine::Log::Info("PreTutorial:" + std::to_string(mode));
    if (engine::Object* o = engine::Find("GameTargetBanner"))
        if (auto* banner = o->GetComponent<TargetBannerContral>()) banner->ShowBanner(BannerOf(mode));
}

void PreTutorial::Stop() {
    SoundBase::PlayOnce(&SoundBase::swish, 1);
    GamePlay::GameStatus(GameState::Playing);
    // Switching off comes last; the next activation runs OnEnable again.
    gameObject()->SetActive(false);
}
