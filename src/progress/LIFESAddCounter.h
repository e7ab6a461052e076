// The lives refill counter on the map's lives text ("panel/LifeArea/area/Text" of the map HUD):
// one life comes back every TotalTimeForRestLife seconds while fewer than the cap are left, the
// time away from the map (also with the app closed) is caught up when the map shows again, and it
// shows the countdown, "FULL" or, while unlimited lives run, their time left. It ends a period of
// unlimited lives in the first frame after it ran out, with the lives back at the cap.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "shared/ProcessState.h"

namespace engine {
class Text;
}

class LIFESAddCounter : public engine::Component {
public:
    engine::Ref<engine::Text> text;            // its own text
    engine::Ref<engine::Text> unLitmitedText;  // the sibling "txt_unlimited"
    float TotalTimeForRestLife = 300;
    /// The refill countdown runs.
    bool startTimer = false;
    static inline bool isUnLimitedLife = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// The app paused (true) or came back (false).
    void OnApplicationPause(bool paused);

    /// Asks whether unlimited lives run and switches the lives area between the count and the
    /// unlimited mark.
    void checkisUnLimited();
    /// Catches up on the time since DateOfExit: true when the refill is to run on, false when the
    /// time away was enough to fill every missing life.
    bool CheckPassedTime();
    /// One refill step of `tick` seconds: a life comes when the countdown reaches 0.
    void TimeCount(double tick);
    void ResetTimer();

    /// "mm:ss" of whole minutes and the seconds left over (0 below 0).
    static std::string Countdown(double seconds);
    /// Back to the start-up state (see ProcessState): unlimited lives off.
    static void Reset() { isUnLimitedLife = false; }
    static inline const bool kRegistered = ProcessState::Register("LIFESAddCounter", &LIFESAddCounter::Reset);

private:
    void ShowUnlimitedTimeLeft();
    // The text of an unreadable DateOfExit, logged once.
    std::string reportedBadDate_;
};
