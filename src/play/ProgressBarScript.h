// The HUD's score bar toward the third star: a slider with the three star markers "Star1".."Star3"
// as children. When it starts it empties and places each marker at its threshold's share of the
// third threshold and a tenth (so the third marker sits at 0.909 of the bar); the level controller
// then fills it each frame from the displayed score.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "shared/ProcessState.h"

namespace engine {
class Slider;
}

class ProgressBarScript : public engine::Component {
public:
    static inline engine::Ref<ProgressBarScript> Instance;

    engine::Ref<engine::Slider> slider;
    /// The slider's value when the bar starts: its full value.
    float maxWidth = 1;

    void Start() override;
    /// Fills the bar to the fraction x of its length (a full bar at 1 and beyond).
    void UpdateDisplay(float x);
    void ResetBar();
    /// Adds the fraction x of the bar's length.
    void AddValue(float x);
    bool IsFull() const;
    /// Moves the bar toward the fraction x in steps of a hundredth every 0.01 s.
    engine::Routine MoveTo(float x);
    /// The marker's x from the bar's centre, for a bar `width` wide: threshold `sK` of `s3`.
    static float MarkerX(float width, int sK, int s3);

    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("ProgressBarScript", &ProgressBarScript::Reset);

private:
    void SetFill(float value);
};
