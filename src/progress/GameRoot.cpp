#include "progress/GameRoot.h"

#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "field/MGameSwitch.h"
#include "play/SoundBase.h"
#include "progress/GameQuitPanel.h"
#include "progress/UIManager.h"

void GameRoot::Reset() {
    mOpenSettingpanel = false;
    isDevelopMent = false;
    first_.reset();
}

void GameRoot::Start() {
    // A copy of the canvas comes with every later map load. The canvas that came first is told
    // apart by being alive, not by the panel manager existing: something may use the manager
    // before this Start, and the first canvas may have been destroyed by a reload of the map.
    if (first_ && first_.get() != this && !first_->gameObject()->destroying()) {
        engine::Destroy(gameObject());
        return;
    }
    first_ = this;
    engine::DontDestroyOnLoad(gameObject());
    UIManager& ui = UIManager::Instance();
    if (ui.GetOpeningPanel().empty()) ui.PushPanel(UIPanelType::MainMenuPanel);
}

void GameRoot::Update() {
    if (engine::Input::GetKeyUp(engine::Key::Escape)) BackKey();
}

void GameRoot::ShowSettings(engine::Object* menuSettings) {
    SoundBase::PlayOnce(&SoundBase::click);
    if (!menuSettings) return;
    if (menuSettings->activeSelf()) {
        menuSettings->SetActive(false);
    } else {
        menuSettings->SetActive(true);
        MGameSwitch::GetGameLogicActiveStatue(false);
    }
}

void GameRoot::BackKey() {
    UIManager& ui = UIManager::Instance();
    std::string name = ui.GetOpeningPanel();
    if (name.empty()) return;
    const std::string clone = "(Clone)";
    if (name.size() > clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
        name.resize(name.size() - clone.size());
    auto type = EnumParse<UIPanelType>(name);
    if (!type) {
        engine::Log::Error("back key: the top panel \"" + name + "\" is no panel type");
        return;
    }
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    using T = UIPanelType;
    switch (*type) {
        case T::MainMenuPanel:
            if (IsOpenSettingpanel()) {
                engine::Transform* canvas = ui.CanvasTranfrom();
                engine::Object* menu = canvas ? canvas->gameObject()->Find("MenuSettings") : nullptr;
                GameRoot* root = canvas ? canvas->gameObject()->GetComponent<GameRoot>() : nullptr;
                if (root) root->ShowSettings(menu);
            } else if (scene == "game") {
                ui.PushPanel(T::GameQuitPanel);
            } else if (scene == "map") {
                ui.PushPanel(T::RatePanel);
            }
            break;
        case T::SettingPanel:
        case T::ShopPanel:
        case T::UseInfoPanel:
        case T::TaskSystemPanel:
        case T::RewardSystemPanel:
        case T::DailyCheckPanel:
        case T::LivePanel:
        case T::GameStarPanel:
        case T::RankingPanel:
        case T::Menu_Profile:
            ui.PopPanel(true);
            break;
        case T::PropShopPanel:
            ui.PopPanel(false);
            break;
        case T::GameQuitPanel:
            // The quit question: the back key answers no.
            if (auto* quit = dynamic_cast<GameQuitPanel*>(ui.GetPeekPanel())) quit->Button_No_Logi();
            break;
        case T::GameCountPanel:
        case T::GameFaildPanel:
        case T::ContinuePanel:
            // These panels always stand over the map's panel; their close button decides.
            if (BasePanel* top = ui.GetPeekPanel()) top->ButtonCloseLogic();
            break;
        case T::loadingPanel:
            if (scene == "game") ui.PushPanel(T::GameQuitPanel);
            break;
        case T::LeadPanel:
        case T::RatePanel:
            break;
    }
}
