// The panel that opens when a level runs out of moves: five more moves for a rewarded video or
// for 100 gems, or no thanks, which leads to the fail panel. The moves fly to the moves counter
// as a +5 effect and arrive 2.3 s after it starts; the level then resumes.
#pragma once

#include "engine/math.h"
#include "engine/routine.h"
#include "progress/BasePanel.h"

class ContinuePanel : public BasePanel {
public:
    static constexpr int kMoves = 5;
    static constexpr int kPrice = 100;

    void Start() override { PanelButtonSetting(); }
    void Update() override;
    void OnEnter() override;
    void OnPause() override;
    void OnExit() override;

    /// Prepares and wires the watch, buy and close buttons.
    void PanelButtonSetting();
    /// The five moves: the panel leaves and the level plays on.
    void RewardLogic();
    /// No thanks: the fail panel opens.
    void ButtonCloseLogic();
    /// Starts the +5 effect from `startPos`; it ends in RewardLogic.
    void PlayAddFiveAnimation(engine::Vec3 startPos);
    engine::Routine PlayAddFiveStepEffect(engine::Vec3 startPos);

private:
    engine::Vec3 ButtonImage(const char* path);
    // The +5 is on its way: the moves are paid for, so no button pays again.
    bool rewarding_ = false;
};
