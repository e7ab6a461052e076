/*
 * Presents the level the player picked and either starts it or sends them to the shop. Awake looks
 * up the widgets, Start wires the buttons, and PanelSetting fills the view from the stored
 * "OpenLevel", so that value has to be written before PanelSetting is called. One instance serves
 * one level after another, so whatever depends on the level is set again in PanelSetting, while
 * OnEnter and OnResume recheck just the login button.
 */
#include "progress/GameStarPanel.h"

#include "engine/graphic.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "field/LevelData.h"
#include "online/smallRanking.h"
#include "progress/InitScript.h"
#include "progress/LevelPanelButtons.h"
#include "progress/MGameDataInfo.h"
#include "progress/TextureManager.h"
#include "progress/UIManager.h"
#include "progress/loadingPanel.h"
#include "rewards/DailyData.h"
#include "shared/SceneNames.h"

namespace {

template <class T>
T* At(engine::Object* root, const char* path) {
    // A wrong path and a missing component both end as a null pointer, so callers need a single
    // test.
    engine::Object* o = root->Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void GameStarPanel::Awake() {
    if (engine::Object* canvas = engine::Find(scene_names::kUIManage)) mTextureManager = canvas->GetComponent<TextureManager>();
    levelText = At<engine::Text>(gameObject(), "Panel/Main/Image/Text");
    tipText = At<engine::Text>(gameObject(), "Panel/Main/Text_tip");
    tipPic = At<engine::Image>(gameObject(), "Panel/Main/img_pic");
    RankContent = gameObject()->Find("Panel/Ranking/Scroll View/Viewport/Content");
}

void GameStarPanel::Start() { ButtonSetting(); }

void GameStarPanel::PanelSetting() {
    int level = engine::Settings::GetInt("OpenLevel", 0);
    int stars = MGameDataInfo::GetStarForLevel(level);
    if (levelText) levelText->text = "Level " + std::to_string(level);
    if (tipText) tipText->text = LevelData::getLevelTip();
    // The mode is used directly as an index into four pictures without a bounds check, so a new
    // mode needs its own entry in the array.
    if (tipPic) tipPic->sprite = midModeIMG[static_cast<size_t>(LevelData::Mode())];
    StarsSetting(stars);
    if (auto* ranking = At<smallRanking>(gameObject(), "Panel/Ranking")) ranking->RankingInit();
}

void GameStarPanel::StarsSetting(int starCount) {
    // The lookup in Awake may have found no canvas yet, so it is tried again before the stars are
    // drawn.
    if (!mTextureManager)
        if (engine::Object* canvas = engine::Find(scene_names::kUIManage)) mTextureManager = canvas->GetComponent<TextureManager>();
    for (int i = 0; i < 3; ++i) {
        auto* star = At<engine::Image>(gameObject(), ("Panel/Main/stars/star" + std::to_string(i)).c_str());
        // With 2 stars won, star0 and star1 get the sprite for true and star2 the one for false.
        if (star && mTextureManager) star->sprite = mTextureManager->GetStartSprite(i < starCount);
    }
}

void GameStarPanel::ButtonSetting() {
    // Start runs once, but a panel entered again must never collect a second set of listeners.
    if (wired_) return;
    wired_ = true;
    levelpanels::Wire(gameObject(), "Panel/Main/Btn", [this] { Play(); });
    levelpanels::Wire(gameObject(), "Panel/Main/CloseBtn", [] { UIManager::Instance().PopPanel(true); });
    levelpanels::Wire(gameObject(), "Panel/Ranking/btn_more", [] { UIManager::Instance().PushPanel(UIPanelType::RankingPanel); });
    levelpanels::WireLogin(gameObject(), "Panel/Ranking/btn_fb");
}

void GameStarPanel::Play() {
    if (InitScript::Lifes > 0 || DailyData::IsLimitTime(BubbleRewardType::LimitEnergy, true)) {
        UIManager& ui = UIManager::Instance();
        // This panel leaves first, so the pause hits the panel that was beneath it. The load type
        // is set before the push, so it is in place when the loading panel opens.
        ui.PopPanel(true);
        ui.PauseTopPanel();
        loadingPanel::NextLoadType = loadingPanel::LoadpanelType::game;
        ui.PushPanel(UIPanelType::loadingPanel);
    } else {
        UIManager::Instance().PushPanel(UIPanelType::ShopPanel);
    }
}

void GameStarPanel::ReserverActiveFBBtn() {
    levelpanels::RecheckLogin(gameObject(), "Panel/Ranking/btn_fb", mFBBtn, "GameStartPanel:FBBtn is null");
}

void GameStarPanel::OnEnter() {
    BasePanel::OnEnter();
    levelpanels::PopIn(gameObject());
    ReserverActiveFBBtn();
}

void GameStarPanel::OnPause() {
    // Stays in sight under the panel opened over it, only no longer takes taps.
    engine::CanvasGroup* g = GetCanvasGroup();
    g->interactable = false;
    g->blocksRaycasts = false;
}

// The player may have logged in while another panel was on top, so the login button is checked
// again on return.
void GameStarPanel::OnResume() {
    BasePanel::OnResume();
    ReserverActiveFBBtn();
}
