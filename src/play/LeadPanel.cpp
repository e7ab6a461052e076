#include "play/LeadPanel.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "field/MGameSwitch.h"
#include "play/ThreadManager.h"
#include "progress/UIManager.h"

void LeadPanel::OnEnter() {
    BasePanel::OnEnter();
    ThreadManager::GetExistLeadPanelStatue(true);
}

void LeadPanel::OnExit() {
    BasePanel::OnExit();
    UIManager::Instance().DestroyPanel(UIPanelType::LeadPanel);
    MGameSwitch::LeadManager::IsBanChangeBall(false);
    engine::Destroy(gameObject());
    ThreadManager::GetExistLeadPanelStatue(false);
}

void LeadPanel::Start() {
    MGameSwitch::GetGameLogicActiveStatue(false);
    List_levelLeadStep = {[this] { EndLead(); }};
    List_levelleadStepBool.assign(List_levelLeadStep.size(), false);
    StartCoroutine(IE_LevelLeadStep());
}

engine::Routine LeadPanel::IE_LevelLeadStep() {
    if (List_levelLeadStep.empty()) co_return;
    size_t step = 0;
    List_levelLeadStep[step]();
    for (;;) {
        while (step < List_levelleadStepBool.size() && List_levelleadStepBool[step]) {
            if (++step >= List_levelLeadStep.size()) co_return;
            List_levelLeadStep[step]();
        }
        co_await engine::WaitForSeconds(0.2f);
    }
}

void LeadPanel::EndLead() {
    engine::Log::Info("EndLead");
    MGameSwitch::GetGameLogicActiveStatue(true);
    UIManager::Instance().PopPanel(false);
}
