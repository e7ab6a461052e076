/*
 * Offers extra moves for a watched video or for gems, and otherwise leads on to the fail panel.
 * Both offers meet in PlayAddFiveAnimation, which sets rewarding_ and starts the flight;
 * RewardLogic runs when the flight ends and grants the moves. While rewarding_ is set, the close
 * button, both offers and the key in Update do nothing, so one reward cannot start on top of
 * another.
 */
#include "progress/ContinuePanel.h"

#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "progress/AddFiveEffect.h"
#include "progress/ButtonExtension.h"
#include "progress/InitScript.h"
#include "progress/LevelPanelButtons.h"
#include "progress/UIManager.h"
#include "services/SDKManager.h"

namespace {
constexpr const char* kWatch = "Panel/btn_watch";
constexpr const char* kBuy = "Panel/btn_buyBubble";
constexpr const char* kWatchImage = "Panel/btn_watch/Image";
constexpr const char* kBuyImage = "Panel/btn_buyBubble/Image (1)";
constexpr const char* kEffect = "Panel/Vfx_AddFive_UI";
constexpr float kBelowCounter = 0.08f;
}  // namespace

void ContinuePanel::PanelButtonSetting() {
    // These three play no click sound of their own.
    engine::Ref<ContinuePanel> self = this;
    auto wire = [this](const char* path, std::function<void()> action) {
        engine::Object* o = gameObject()->Find(path);
        if (!o) return;
        // Runs before SettingButton so that the button already exists there; otherwise
        // SettingButton would add one itself and log each click.
        ButtonExtension::CheckButtongAttribute(o->transform());
        ButtonExtension::SettingButton(o->transform(), std::move(action));
    };
    wire("Panel/CloseBtn", [self] {
        if (self && !self->rewarding_) self->ButtonCloseLogic();
    });
    wire(kWatch, [self] {
        if (!self || self->rewarding_) return;
        SDKManager::AD_PlayVideo([self] {
            // Tested again because the video's callback can come much later, when the panel may be
            // gone or another reward under way.
            if (self && !self->rewarding_) self->PlayAddFiveAnimation(self->ButtonImage(kWatchImage));
        });
    });
    wire(kBuy, [self] {
        // Comes before SpendGems, so a second tap during the flight costs nothing.
        if (!self || self->rewarding_) return;
        // A refused payment opens the coin shop over this panel; the offer stays.
        if (InitScript::Instance && InitScript::Instance->SpendGems(kPrice))
            self->PlayAddFiveAnimation(self->ButtonImage(kBuyImage));
    });
}

engine::Vec3 ContinuePanel::ButtonImage(const char* path) {
    engine::Object* o = gameObject()->Find(path);
    // Falls back to the panel's own position, so the flight has a start even without the image.
    return o ? o->transform()->position() : transform()->position();
}

void ContinuePanel::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Space) && !rewarding_) PlayAddFiveAnimation(ButtonImage(kWatchImage));
}

void ContinuePanel::PlayAddFiveAnimation(engine::Vec3 startPos) {
    // Set before the coroutine starts, and not tested here: every caller checks it first.
    rewarding_ = true;
    StartCoroutine(PlayAddFiveStepEffect(startPos));
}

engine::Routine ContinuePanel::PlayAddFiveStepEffect(engine::Vec3 startPos) {
    // MovesCounter leaves this value alone when there is no counter, so the effect then plays in
    // place. Otherwise the target lies 0.08 below the counter.
    engine::Vec3 target = startPos;
    if (add_five::MovesCounter(target)) target = target - engine::Vec3(0, kBelowCounter, 0);
    engine::Ref<ContinuePanel> self = this;
    // The flight's routine is returned as it is, so it runs on this panel's StartCoroutine.
    // RewardLogic follows even when the effect object is missing, since Fly still waits and calls
    // back.
    return add_five::Fly(gameObject()->Find(kEffect), startPos, target, [self] {
        if (self) self->RewardLogic();
    });
}

void ContinuePanel::RewardLogic() {
    // The panel leaves the stack before the moves are added, and the game status changes last,
    // once the new limit is in place.
    UIManager::Instance().PopPanel(false);
    if (mainscript* ms = mainscript::Instance.get()) ms->checkBGM();
    MGameSwitch::GetGameLogicActiveStatue(true);
    LevelData::LimitAmount(LevelData::LimitAmount() + kMoves);
    if (mainscript* ms = mainscript::Instance.get())
        if (Grid* second = ms->GetBoxSecond_Grid()) second->mCreatball = 0;
    GamePlay::GameStatus(GameState::WaitAfterClose);
}

void ContinuePanel::ButtonCloseLogic() {
    engine::Log::Warning("ButtonCloseLogic");
    // Popped first so that the fail panel does not end up stacked above this one.
    UIManager::Instance().PopPanel(false);
    UIManager::Instance().PushPanel(UIPanelType::GameFaildPanel);
}

void ContinuePanel::OnEnter() {
    BasePanel::OnEnter();
    engine::Object* buttons[2] = {gameObject()->Find(kWatch), gameObject()->Find(kBuy)};
    // The buttons start at zero size and grow only after the dialog has opened: 0.3 s for the
    // dialog, then 0.3 s for the buttons, 0.6 s in all.
    for (engine::Object* b : buttons)
        if (b) b->transform()->SetLocalScale({0, 0, 0});
    engine::Object* dialog = gameObject()->Find("Panel");
    if (!dialog) return;
    dialog->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    // Handles instead of the raw pointers, because the callback runs 0.3 s later and a button may
    // be destroyed by then.
    engine::Ref<engine::Object> watch = buttons[0], buy = buttons[1];
    engine::Tween::Scale(dialog->transform(), 1, 0.3f).SetEase(engine::Ease::InOutBack).OnComplete([watch, buy] {
        for (const auto& b : {watch, buy})
            if (b) engine::Tween::Scale(b->transform(), 1, 0.3f).SetEase(engine::Ease::InOutBounce);
    });
}

void ContinuePanel::OnPause() {
    // The coin shop over it: still in sight, no longer taking taps.
    engine::CanvasGroup* g = GetCanvasGroup();
    // Alpha stays as it is, unlike in BasePanel::OnPause. The inherited OnResume turns both flags
    // back on through Show.
    g->interactable = false;
    g->blocksRaycasts = false;
}

void ContinuePanel::OnExit() {
    // Replaces the instant hide of BasePanel::OnExit; the callback destroys the panel by its type.
    levelpanels::FadeOutThen(this, [] { UIManager::Instance().DestroyPanel(UIPanelType::ContinuePanel); });
}
