// The in-level tutorial panel, pushed by the level opening on a tutorial level that is due. It
// stops the game logic, runs the level's script (each step shows a window and waits for the tap
// on the spot the window marks) and its last step lets play go on and closes it:
//
// - level 1: aim and shoot (window 1), then the swipe to shoot (its second step);
// - level 2: swapping the launcher bubbles (window 2);
// - level 3: a shot off the wall, under the spotlight (window 3);
// - level 7: the moves and the goal, under the spotlight (window 7);
// - levels 8, 13, 18: a boost made free for the level and fired by the player's tap;
// - levels 21, 41, 61, 76: a card with a special bubble.
//
// The taps are bound 0.2 s after the panel starts and only mark steps done; the step routine
// looks at the marks every 0.2 s.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/routine.h"
#include "progress/BasePanel.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class LeadPanel : public BasePanel {
public:
    enum class LeadMode { none = 0, lead1 = 1, lead2 = 2, lead3 = 3, lead4 = 4 };

    /// A window template and, once shown, its instance.
    struct Window {
        std::string path;
        engine::Ref<engine::Object> shown;
    };

    static constexpr float kBindDelay = 0.2f;
    /// The special-bubble card, and the bubble it shows (copied for the pile of misty bubbles).
    static constexpr const char* kElementCardPath = "UIPanel/PanelRes/LeadPanelRes/AddElementLead";
    static constexpr const char* kElementBallPath = "UIPanel/PanelRes/LeadPanelRes/ElementBall";

    LeadMode mLeadMode = LeadMode::none;
    // The hint window's parts, found on first use.
    engine::Ref<engine::Object> LeadBG1, OtherBG, ContinueBtn, People, mFinger;
    engine::Ref<engine::Text> TextShow;
    /// The steps of the running script, with one done flag each.
    std::vector<std::function<void()>> List_levelLeadStep;
    std::vector<bool> List_levelleadStepBool;
    // The windows (template paths, set on the panel's template) and the shown instances.
    std::string LevelLead_1;
    engine::Ref<engine::Object> Lead1;
    std::string Lead2;
    engine::Ref<engine::Object> EampLead2;
    Window Lead3Windows, Lead7Windows, Lead8Windows;
    /// Boost pictures: 0 colour ball, 1 five extra bubbles, 2 fire ball.
    std::vector<std::string> PropSprite;
    /// Special-bubble pictures: 1 misty, 2 bomb, 3 lightning.
    std::vector<std::string> ElementSprite;

    void OnEnter() override;
    void OnExit() override;
    void Start() override;

    /// The wall-bounce tutorial's tap: its step is done and play may go on.
    void Lead3ClickLogic();
    /// Shows the hint window in that mode.
    void SetLeadMode(LeadMode mode);

    /// Runs step 0, then each next step once the one before is done (looked at every 0.2 s).
    engine::Routine IE_LevelLeadStep();

    // The steps.
    void ShowLeadWindow();
    void LeadPlaySwipeScreen();
    void LeadPlayChangeball();
    void LeadPlayShowBallAgainstTheWall();
    void ShowLead7Window();
    void LeadPlayUseProp_Rainbow_showWindows();
    void LeadPlayUseProp_Rainbow_Step2();
    void AddElementLead();
    /// The last step: play goes on and the panel closes.
    void EndLead();

    /// The panel open now, or none.
    static LeadPanel* Current();
    /// The opening level the script was made for.
    int Level() const { return level_; }
    /// The step shown now (its index and name), -1 and "" before the first.
    int StepIndex() const { return step_; }
    const std::string& StepName() const { return stepName_; }
    /// The text the player reads now.
    std::string ShownText() const;

private:
    void SetUpScript();
    void BindTaps();
    void Done(size_t step);
    /// The boost of a boost level, and its firing.
    void FireBoost();
    /// The spotlight on "Main Camera_UI": holes of `radius` pixels round the targets; none switches
    /// it off.
    void Spotlight(const std::vector<std::pair<engine::Object*, int>>& holes);
    engine::Object* Show(const std::string& path);
    void Named(const std::string& name);

    int level_ = 0;
    int step_ = -1;
    std::string stepName_;
    engine::Ref<engine::Object> card_;
    std::vector<engine::Ref<engine::Object>> marks_;  // the spotlight's hole targets made here

    static inline engine::Ref<LeadPanel> current_;
};
