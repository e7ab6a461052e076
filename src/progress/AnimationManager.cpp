/*
 * Tests each mouse press against three boost buttons in world space and runs the matching boost
 * method. Each method first checks the game state, the moves left and which ball effect is active,
 * then either spends through InitScript or opens the boost shop. Stock and spending belong to
 * InitScript; this class keeps no state of its own.
 */
#include "progress/AnimationManager.h"

#include "engine/camera.h"  // before button.h, whose event types need it
#include "engine/button.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "field/creatorBall.h"
#include "play/AudioManager.h"
#include "play/GamePlay.h"
#include "progress/InitScript.h"
#include "progress/UIManager.h"
#include "progress/mFunctionManager.h"
#include "shared/SceneNames.h"

namespace {

using Effect = mFunctionManager::GameEffectType;

bool Playing() { return GamePlay::GameStatus() == GameState::Playing; }
bool NoMoves() { return LevelData::LimitAmount() < 1; }
// A shot bubble is still on its way.
bool ShotMoving() { return creatorBall::Instance && !creatorBall::Instance->IsStopBall; }

}  // namespace

void AnimationManager::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // A press on a window over the button (a tutorial's tap area on it) is the window's.
    if (engine::EventSystem::IsPointerOverGameObject()) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vec3 p = cam->ScreenToWorldPoint(engine::Vec3(engine::Input::mousePosition()));
    constexpr float kRadius = 0.35f;
    // Pairs a child's name with the method its press runs, so one loop serves all three buttons.
    struct Press {
        const char* button;
        void (AnimationManager::*press)();
    };
    for (Press b : {Press{scene_names::kFiveMovesButton, &AnimationManager::FiveBallsBoost},
                    Press{scene_names::kColorBallButton, &AnimationManager::ColorBallBoost},
                    Press{scene_names::kFireBallButton, &AnimationManager::FireBallBoost}}) {
        engine::Object* o = gameObject()->Find(b.button);
        auto* click = o ? o->GetComponent<engine::Button>() : nullptr;
        // A missing, hidden or non-interactable button is passed over, which also covers one that
        // Ani_button_Click has locked for a moment.
        if (!click || !click->interactable || !o->activeInHierarchy()) continue;
        engine::Vec3 at = o->transform()->position();
        float dx = p.x - at.x, dy = p.y - at.y;
        // Compares squares to avoid a root. The limit is 0.35 * 0.35 = 0.1225: offsets of 0.2 and
        // 0.2 give 0.08 and hit, while 0.3 and 0.2 give 0.13 and miss.
        if (dx * dx + dy * dy <= kRadius * kRadius) (this->*b.press)();
    }
}

void AnimationManager::PlayTutorial() { GamePlay::GameStatus(GameState::Playing); }

void AnimationManager::PlaySoundButton() { AudioManager::GetAudio().PlaySound(AudioEnum::button); }

void AnimationManager::FiveBallsBoost() {
    InitScript* init = InitScript::Instance;
    // The null test must come first, since `init` is used below. Any running effect, not just a
    // particular ball, blocks this boost.
    if (!init || NoMoves() || !Playing() || mFunctionManager::GetmGameEffecting() != Effect::None) return;
    PlaySoundButton();
    if (init->FiveBallsBoost() < 1) {
        UIManager::Instance().PushPanel(UIPanelType::PropShopPanel);
        return;
    }
    init->SpendBoost(BoostType::FiveBallsBoost, false);
    // Shots are banned for 2.5 s, slightly longer than the 2.3 s flight of add_five::Fly, so the
    // ban outlasts the arrival of the moves.
    if (LevelData::LimitAmount() == 1) {
        // The last move waits for the five on their way.
        MGameSwitch::IsBanGameingClickShot(true);
        StartCoroutine(mFunctionManager::IE_delayAction([] { MGameSwitch::IsBanGameingClickShot(false); }, 2.5f));
    }
}

void AnimationManager::ColorBallBoost() {
    InitScript* init = InitScript::Instance;
    if (!init || NoMoves() || ShotMoving()) return;
    // Out of play, or with a fire ball active, the press only clicks. The silent refusals above
    // have already returned by then.
    if (!Playing() || mFunctionManager::GetmGameEffecting() == Effect::FireBall) {
        PlaySoundButton();
        return;
    }
    if (MGameSwitch::PropManage::GetInfiniteColorBall()) {
        init->SpendBoost(BoostType::ColorBallBoost, true);
    } else if (init->ColorBallBoost() > 0 || init->IsCouldRecoverBoost()) {
        // An empty stock still gets here when IsCouldRecoverBoost holds, so the last ball can be
        // taken back after it was armed instead of opening the shop.
        init->SpendBoost(BoostType::ColorBallBoost, false);
    } else {
        PlaySoundButton();
        UIManager::Instance().PushPanel(UIPanelType::PropShopPanel);
    }
}

void AnimationManager::FireBallBoost() {
    InitScript* init = InitScript::Instance;
    // Unlike ColorBallBoost, a press refused for the game state or the other ball makes no sound,
    // because the click comes after this test.
    if (!init || !Playing() || NoMoves() || ShotMoving() || mFunctionManager::GetmGameEffecting() == Effect::ColorBall)
        return;
    PlaySoundButton();
    if (MGameSwitch::PropManage::GetInfiniteFireball()) {
        init->SpendBoost(BoostType::FireBallBoost, true);
        return;
    }
    engine::Log::Info("FireballBoostNumber:" + std::to_string(init->FireBallBoost()));
    if (init->FireBallBoost() > 0 || init->IsCouldRecoverBoost()) init->SpendBoost(BoostType::FireBallBoost, false);
    else UIManager::Instance().PushPanel(UIPanelType::PropShopPanel);
}
