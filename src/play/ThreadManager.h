// The idle hint: when the player has not shot or swapped for a while, the swap hint plays near
// the launcher. The idle seconds are counted on one background thread that wakes once a second
// and only raises a flag; the level controller polls the flag each frame and shows the hint on
// the main thread (ShowTip).
//
// The thread shares nothing with the main thread but the atomics below and the lock of its wake-up
// (its clock). It reads the moves left and the level state through their atomic words, never a
// scene component. It starts with the level and is stopped and joined when the level controller
// goes (StopThread), so it never outlives the level it counts for.
//
// Its clock: in a window it sleeps CountTimeDistance per pass; in a headless run (and wherever a
// test asks for it) each pass waits for Step, which the level controller calls once per second of
// game time, so headless runs count game seconds and tests never sleep.
#pragma once

#include <atomic>

#include "engine/handle.h"
#include "shared/ProcessState.h"

namespace engine {
class Object;
}

class ThreadManager {
public:
    enum class ClockKind { Auto = 0, Sleep = 1, Stepped = 2 };

    /// Sleep per pass of the counting thread, in milliseconds.
    static constexpr int CountTimeDistance = 1000;
    /// Counted passes until a hint, and hints in a row until the thread ends itself.
    static constexpr int kPassesPerHint = 11;
    static constexpr int kHintsPerThread = 11;

    static inline std::atomic<bool> IsActiveThread{false};
    /// The player acted: the next pass restarts the count.
    static inline std::atomic<bool> IsAgainCount{false};
    static inline std::atomic<int> HadCountTime{0};
    static inline std::atomic<int> CountShowTime{0};
    /// The tutorial panel or an armed colour or fire ball is showing: no pass counts.
    static inline std::atomic<bool> IsExistLeadPanel{false};
    /// A hint is due.
    static inline std::atomic<bool> IsShowChangeBallTip{false};
    /// The level's first bubble is being presented: no pass counts.
    static inline std::atomic<bool> PlayStartAnimation{false};

    /// Starts the counting thread unless one runs.
    static void StartThread();
    /// The player acted: the count restarts, the hint goes, the thread runs.
    static void UpdateCountDownTime();
    /// Shows the due hint (its animation restarts) and keeps the thread running.
    static void ShowTip();
    /// Stops the counting thread and waits for it; the due hint is dropped with it.
    static void StopThread();

    /// One pass of the counting loop (the thread's body after its sleep). False when the thread
    /// ends after it.
    static bool Pass();

    /// Which clock the next thread started uses; Auto: stepped in a headless engine, else sleeping.
    static void UseClock(ClockKind kind) { clock = kind; }
    /// On a stepped clock: lets the running thread make `passes` passes and waits until it has
    /// (or has ended). Nothing when no thread runs.
    static void Step(int passes = 1);
    /// The level controller's frame: on a stepped clock one pass per second of game time.
    static void OnFrame();
    /// Passes made by counting threads since start-up (tests).
    static int PassesMade();

    static bool GetIsAgainCount() { return IsAgainCount; }
    static void GetIsAgainCount(bool v) { IsAgainCount = v; }
    static bool GetExistLeadPanelStatue() { return IsExistLeadPanel; }
    static void GetExistLeadPanelStatue(bool v) { IsExistLeadPanel = v; }
    static bool GetShowCHangeBallTipStatue() { return IsShowChangeBallTip; }
    static void GetShowCHangeBallTipStatue(bool v) { IsShowChangeBallTip = v; }
    /// The hint object "MainCameraObject/Background/Battery/ChangeAni(Clone)", found again while
    /// it is missing (logging "null").
    static engine::Object* GetChangeAni();

    /// Back to the start-up state (see ProcessState): the thread is stopped first.
    static void Reset();

private:
    static inline std::atomic<ClockKind> clock{ClockKind::Auto};
    static inline engine::Ref<engine::Object> mChangeAni;

public:
    static inline const bool kRegistered = ProcessState::Register("ThreadManager", &ThreadManager::Reset);
};
