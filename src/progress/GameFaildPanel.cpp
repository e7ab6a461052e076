/*
 * Charges for the loss on entry and then offers the ways out. Each exit stores a destination in
 * loadingPanel::NextLoadType and pops the panel; OnExit fades it and opens the loading panel.
 * ReplayTarget decides between level and map at the moment of leaving, so lives gained while the
 * panel is open count. The life is spent before that choice can be made, so it sees what is left
 * after the loss.
 */
#include "progress/GameFaildPanel.h"

#include "engine/application.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "online/smallRanking.h"
#include "progress/InitScript.h"
#include "progress/LevelPanelButtons.h"
#include "progress/MGameDataInfo.h"
#include "progress/MapCamera.h"
#include "progress/UIManager.h"
#include "progress/loadingPanel.h"
#include "rewards/DailyData.h"
#include "services/MUmengManage.h"
#include "services/SDKManager.h"

namespace {

using Load = loadingPanel::LoadpanelType;

// Asked both when charging the life and when choosing the replay target, so unlimited time that
// ends in between affects only the latter.
bool UnlimitedLives() { return DailyData::IsLimitTime(BubbleRewardType::LimitEnergy, true); }

// A level is only played again with a life to play it, or while lives are unlimited.
Load ReplayTarget() { return InitScript::GetLife() > 0 || UnlimitedLives() ? Load::game : Load::map; }

}  // namespace

void GameFaildPanel::Start() {
    MGameSwitch::GetGameLogicActiveStatue(false);
    ButtonSetting();
}

void GameFaildPanel::OnEnter() {
    BasePanel::OnEnter();
    PanelSetting();
    MGameDataInfo::LastLevelIsWin(false);
    // The loss costs one life, once, however often the panel is entered.
    if (!lifeSpent_ && !UnlimitedLives()) InitScript::SpendLife(kLifeSpent);
    // Set even when unlimited lives spared the charge, so entering this panel again after that
    // time has ended still costs nothing.
    lifeSpent_ = true;
    levelpanels::PopIn(gameObject());
    MUmengManage::Instance().FailLevel(engine::Settings::GetInt("OpenLevel", 0));
    ReserverActiveFBBtn();
}

void GameFaildPanel::OnResume() {
    BasePanel::OnResume();
    ReserverActiveFBBtn();
}

// The text components are looked up once and kept, while their contents are refreshed on each
// call.
void GameFaildPanel::PanelSetting() {
    if (!levelText)
        if (engine::Object* o = gameObject()->Find("Panel/Main/Image/Text")) levelText = o->GetComponent<engine::Text>();
    if (!tipText)
        if (engine::Object* o = gameObject()->Find("Panel/Main/Area/Text")) tipText = o->GetComponent<engine::Text>();
    if (levelText) levelText->text = "Level " + std::to_string(engine::Settings::GetInt("OpenLevel", 0));
    if (tipText) tipText->text = LevelData::getLevelTip();
    if (engine::Object* strip = gameObject()->Find("Panel/Ranking"))
        if (auto* ranking = strip->GetComponent<smallRanking>()) ranking->RankingInit();
}

void GameFaildPanel::ButtonSetting() {
    engine::Ref<GameFaildPanel> self = this;
    levelpanels::Wire(gameObject(), "Panel/Main/RePlayBtn", [] {
        // The loss is already paid here: entering with 2 lives leaves 1 and replays the level,
        // entering with 1 leaves 0 and goes to the map.
        loadingPanel::NextLoadType = ReplayTarget();
        UIManager::Instance().PopPanel(false);
        SDKManager::AD_PlayIntersitial(false, nullptr);
    });
    levelpanels::Wire(gameObject(), "Panel/Main/BoosterBtn", [self] {
        auto replay = [self] {
            // The video may pay after the panel has gone another way.
            if (!self || UIManager::Instance().GetOpeningPanel() != self->gameObject()->name()) return;
            loadingPanel::NextLoadType = ReplayTarget();
            UIManager::Instance().PopPanel(false);
        };
        // Only the two mobile platforms play a video first; elsewhere the replay runs directly.
        engine::Platform p = engine::Application::platform();
        if (p == engine::Platform::Android || p == engine::Platform::IOS) SDKManager::AD_PlayVideo(replay);
        else replay();
    });
    levelpanels::Wire(gameObject(), "Panel/Main/CloseBtn", [self] {
        if (self) self->ButtonCloseLogic();
        SDKManager::AD_PlayIntersitial(false, nullptr);
    });
    levelpanels::Wire(gameObject(), "Panel/Ranking/btn_more",
                      [] { UIManager::Instance().PushPanel(UIPanelType::RankingPanel); });
    levelpanels::WireLogin(gameObject(), "Panel/Ranking/btn_fb");
}

// The destination must be stored before the pop, which leads to the loading panel.
void GameFaildPanel::ButtonCloseLogic() {
    loadingPanel::NextLoadType = Load::map;
    UIManager::Instance().PopPanel(false);
}

void GameFaildPanel::ReserverActiveFBBtn() {
    levelpanels::RecheckLogin(gameObject(), "Panel/Ranking/btn_fb", mFBBtn, "GameFaildPanel:FBBtn is null");
}

void GameFaildPanel::OnExit() {
    // Once faded, the scene the button chose loads.
    levelpanels::FadeOutThen(this, [] {
        MapCamera::isBanMove = true;
        UIManager::Instance().DestroyPanel(UIPanelType::GameFaildPanel);
        UIManager::Instance().PushPanel(UIPanelType::loadingPanel);
    });
}
