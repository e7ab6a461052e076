// The panel of a lost level. Opening it spends one life, unless unlimited lives run, and reports
// the loss; it offers a replay (to the map when no life is left), a replay after a rewarded video,
// and the way back to the map. It leaves through the loading panel.
#pragma once

#include "engine/handle.h"
#include "engine/text.h"
#include "progress/BasePanel.h"

class GameFaildPanel : public BasePanel {
public:
    static constexpr int kLifeSpent = 1;

    engine::Ref<engine::Text> levelText;  // "Panel/Main/Image/Text"
    engine::Ref<engine::Text> tipText;    // "Panel/Main/Area/Text"
    engine::Ref<engine::Object> mFBBtn;   // "Panel/Ranking/btn_fb"

    void Start() override;
    void OnEnter() override;
    void OnResume() override;
    void OnExit() override;
    /// Back to the map (close button and back key).
    void ButtonCloseLogic();

    void PanelSetting();
    void ButtonSetting();
    /// The social login button shows while the player is not logged in.
    void ReserverActiveFBBtn();

private:
    // A panel spends its life once, however often it is entered.
    bool lifeSpent_ = false;
};
