// The in-level tutorial panel, pushed by the level opening on a tutorial level that is due. It
// stops the game logic, runs the level's steps one after another (each step is marked done by
// the player's tap) and its last step lets play go on and closes it. The windows of the steps
// are the tutorial's own; a level without windows of its own gets only the last step.
#pragma once

#include <functional>
#include <vector>

#include "engine/routine.h"
#include "progress/BasePanel.h"

class LeadPanel : public BasePanel {
public:
    enum class LeadMode { none = 0, lead1 = 1, lead2 = 2, lead3 = 3, lead4 = 4 };

    LeadMode mLeadMode = LeadMode::none;
    /// The steps of the running script, with one done flag each.
    std::vector<std::function<void()>> List_levelLeadStep;
    std::vector<bool> List_levelleadStepBool;

    void OnEnter() override;
    void OnExit() override;
    void Start() override;

    /// Runs step 0, then each next step once the one before is done (looked at every 0.2 s).
    engine::Routine IE_LevelLeadStep();
    /// The last step: play goes on and the panel closes.
    void EndLead();
};
