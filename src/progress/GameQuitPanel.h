// The question whether to give up the level (the back key in a level, the settings menu's quit).
// Yes counts as a loss: the fail panel opens and spends the life. No plays on.
#pragma once

#include "progress/BasePanel.h"

class GameQuitPanel : public BasePanel {
public:
    void Start() override { ButtonSetting(); }
    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    void PanelSetting() { ButtonSetting(); }
    void ButtonSetting();
    void Button_No_Logi();
};
