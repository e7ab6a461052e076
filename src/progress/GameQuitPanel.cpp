/*
 * Holds the game logic while the question is open and lets it go on after No. Yes replaces the
 * question with the fail panel, keeping the logic stopped.
 */
#include "progress/GameQuitPanel.h"

#include "field/MGameSwitch.h"
#include "progress/LevelPanelButtons.h"
#include "progress/UIManager.h"

void GameQuitPanel::ButtonSetting() {
    engine::Ref<GameQuitPanel> self = this;
    levelpanels::Wire(gameObject(), "Panel/Btn_Yes", [] {
        // The question leaves the stack before the fail panel is pushed, so it isn't waiting
        // underneath when that one closes.
        UIManager::Instance().PopPanel(false);
        MGameSwitch::GetGameLogicActiveStatue(false);
        UIManager::Instance().PushPanel(UIPanelType::GameFaildPanel);
    });
    levelpanels::Wire(gameObject(), "Panel/Btn_No", [self] {
        if (self) self->Button_No_Logi();
    });
}

// Shared by the No button and the back key.
void GameQuitPanel::Button_No_Logi() {
    MGameSwitch::GetGameLogicActiveStatue(true);
    UIManager::Instance().PopPanel(false);
}

void GameQuitPanel::OnEnter() {
    BasePanel::OnEnter();
    MGameSwitch::GetGameLogicActiveStatue(false);
    levelpanels::PopIn(gameObject());
}

void GameQuitPanel::OnPause() {
    BasePanel::OnPause();
    MGameSwitch::GetGameLogicActiveStatue(true);
}

void GameQuitPanel::OnResume() {
    BasePanel::OnResume();
    MGameSwitch::GetGameLogicActiveStatue(false);
}

void GameQuitPanel::OnExit() {
    // Gone from the cache at once: a quit asked again makes a fresh question.
    UIManager::Instance().DestroyPanel(UIPanelType::GameQuitPanel);
    // No follow-up action is passed, as the buttons have already decided what comes next.
    levelpanels::FadeOutThen(this, nullptr);
}
