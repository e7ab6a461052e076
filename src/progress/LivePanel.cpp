/*
 * Shows the lives panel and refills lives by video or gems. What is visible follows from the
 * number of missing lives and the free refills left, worked out afresh on entry and after each
 * refill. Both refill paths count the missing lives again when they run, add exactly that many,
 * then redraw and show a message. While the panel is open, a shared flag holds the map camera
 * still.
 */
#include "progress/LivePanel.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "play/AudioManager.h"
#include "progress/ButtonExtension.h"
#include "progress/InitScript.h"
#include "progress/LevelPanelButtons.h"
#include "progress/LevelsMap.h"
#include "progress/MGameDataInfo.h"
#include "progress/MapCamera.h"
#include "progress/UIManager.h"
#include "services/SDKManager.h"

namespace {

// Zero or less means the lives are full, so callers test the sign.
int Missing() { return InitScript::CapOfLife - InitScript::GetLife(); }

}  // namespace

void LivePanel::Start() {
    // The video's callback can come after the panel is gone; it holds this reference and checks it
    // instead of using a bare pointer.
    engine::Ref<LivePanel> self = this;
    levelpanels::Wire(gameObject(), "Panel/CloseBtn", [] { UIManager::Instance().PopPanel(true); });
    levelpanels::Wire(gameObject(), "Panel/Free/Btn", [self] {
        SDKManager::AD_PlayVideo([self] {
            if (self) self->FreeRefill();
        });
    });
    // The buy plays its own sound.
    if (engine::Object* buy = gameObject()->Find("Panel/Coin/Btn")) {
        ButtonExtension::CheckButtongAttribute(buy->transform());
        ButtonExtension::SettingButton(buy->transform(), [self] {
            if (self) self->BuyLives();
        });
    }
    levelpanels::Wire(gameObject(), "Panel/PlayBtn", [] {
        engine::Log::Info("Play逻辑...");
        UIManager::Instance().PopPanel(true);
        // The delayed tap runs on the map, not on this panel, which is already closing.
        if (LevelsMap* map = LevelsMap::_instance.get()) map->SkipOpenMaxLevel(1);
    });
}

void LivePanel::OnEnter() {
    BasePanel::OnEnter();
    checkLives();
    // Set here and cleared in OnExit; the two must stay paired, or the map stays frozen after the
    // panel closes.
    MapCamera::isBanMove = true;
    levelpanels::PopIn(gameObject());
}

// Stops taps from reaching the panel but leaves it visible.
void LivePanel::OnPause() {
    engine::CanvasGroup* g = GetCanvasGroup();
    g->interactable = false;
    g->blocksRaycasts = false;
}

void LivePanel::OnExit() {
    // The map can move again as soon as the fade starts; the panel is destroyed only after it.
    MapCamera::isBanMove = false;
    levelpanels::FadeOutThen(this, [] { UIManager::Instance().DestroyPanel(UIPanelType::LivePanel); });
}

void LivePanel::checkLives() {
    auto show = [this](const char* path, bool on) {
        if (engine::Object* o = gameObject()->Find(path)) o->SetActive(on);
    };
    int missing = Missing();
    show("Panel/Free", missing > 0);
    show("Panel/Coin", missing > 0);
    show("Panel/PlayBtn", missing <= 0);
    // This call may also write: on a new day it stores the fresh allowance that FreeRefill later
    // reads, so it runs even when lives are full.
    int free = MGameDataInfo::checkRefreshFree();
    show("Panel/Free", missing > 0 && free > 0);
    if (engine::Object* coin = gameObject()->Find("Panel/Coin"))
        coin->transform()->SetLocalPosition(free > 0 ? coinNorPos : coinPoswithoutFree);
    // With a cap of 5 and 2 lives left, 3 are missing and the label reads "x24" at 8 gems each.
    if (missing > 0)
        if (engine::Object* n = gameObject()->Find("Panel/Coin/Btn/Number"))
            if (auto* t = n->GetComponent<engine::Text>()) t->text = "x" + std::to_string(missing * perLifeCoins);
    if (engine::Object* n = gameObject()->Find("Panel/Free/Btn/dot/Text"))
        if (auto* t = n->GetComponent<engine::Text>()) t->text = std::to_string(std::max(0, free));
}

void LivePanel::FreeRefill() {
    engine::Log::Info("奖励逻辑...");
    int free = engine::Settings::GetInt("freeLives", MGameDataInfo::FreeLives);
    int added = Missing();
    // A second video paid for the same refill, or lives filled meanwhile: nothing more to give.
    if (free <= 0 || added <= 0) return;
    // One refill is used up however many lives it restores.
    engine::Settings::SetInt("freeLives", free - 1);
    InitScript::AddLife(added);
    checkLives();
    Toast(added);
}

void LivePanel::BuyLives() {
    AudioManager::GetAudio().PlaySound(AudioEnum::button);
    // Taken once, before lives are added, so the charge, the lives given and the message agree.
    int missing = Missing();
    if (missing <= 0) return;
    // The price shown is the price charged: both come from perLifeCoins.
    if (!InitScript::Instance || !InitScript::Instance->SpendGems(missing * perLifeCoins)) return;
    InitScript::AddLife(missing);
    checkLives();
    Toast(missing);
}

void LivePanel::Toast(int added) {
    UIManager::Instance().popMessage(transform(), "get                  x" + std::to_string(added) + " !", true);
}
