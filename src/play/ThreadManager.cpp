#include "play/ThreadManager.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "field/LevelData.h"
#include "play/GamePlay.h"

namespace {

// The wake-up of the counting thread: the only state it shares besides the atomics.
struct Wakeup {
    std::mutex lock;
    std::condition_variable changed;
    bool stop = false;
    bool alive = false;      // the thread has not left its loop
    long long given = 0;     // passes a stepped clock has let it make
    long long done = 0;      // passes it has made since it started
};

Wakeup g_wake;
std::thread g_thread;  // touched by the main thread only
std::atomic<int> g_passes{0};
int g_frames = 0;      // main thread only

void CountingLoop(bool stepped) {
    for (;;) {
        {
            std::unique_lock<std::mutex> lk(g_wake.lock);
            if (stepped) g_wake.changed.wait(lk, [] { return g_wake.stop || g_wake.given > g_wake.done; });
            else g_wake.changed.wait_for(lk, std::chrono::milliseconds(ThreadManager::CountTimeDistance),
                                         [] { return g_wake.stop; });
            if (g_wake.stop) break;
        }
        const bool goOn = ThreadManager::Pass();
        ++g_passes;
        {
            std::lock_guard<std::mutex> lk(g_wake.lock);
            ++g_wake.done;
        }
        g_wake.changed.notify_all();
        if (!goOn) break;
    }
    {
        std::lock_guard<std::mutex> lk(g_wake.lock);
        g_wake.alive = false;
    }
    g_wake.changed.notify_all();
}

// Joins a thread that has left (or is leaving) its loop.
void JoinEnded() {
    if (g_thread.joinable()) g_thread.join();
}

// The thread is stopped before the statics it reads go at the end of the process.
struct StopAtExit {
    ~StopAtExit() { ThreadManager::StopThread(); }
} g_stopAtExit;

}  // namespace

bool ThreadManager::Pass() {
    const auto state = static_cast<GameState>(GamePlay::sharedStatus.load(std::memory_order_relaxed));
    if (IsExistLeadPanel || LevelData::GetLimiaAmount() <= 1 || state == GameState::Win || PlayStartAnimation)
        return true;
    ++HadCountTime;
    if (IsAgainCount) {
        HadCountTime = 0;
        CountShowTime = 0;
        IsAgainCount = false;
    }
    if (HadCountTime < kPassesPerHint) return true;
    HadCountTime = 0;
    const bool last = ++CountShowTime >= kHintsPerThread;
    // Marked ended before the hint is raised, so that the main thread's ShowTip for this hint
    // starts the next thread instead of finding this one still marked running.
    if (last) IsActiveThread = false;
    IsShowChangeBallTip = true;
    return !last;
}

void ThreadManager::StartThread() {
    if (IsActiveThread) return;
    engine::Log::Info("Start Thread");
    JoinEnded();
    ClockKind kind = clock;
    if (kind == ClockKind::Auto)
        kind = engine::Engine::HasCurrent() && !engine::Engine::Current().headless() ? ClockKind::Sleep : ClockKind::Stepped;
    {
        std::lock_guard<std::mutex> lk(g_wake.lock);
        g_wake.stop = false;
        g_wake.alive = true;
        g_wake.given = g_wake.done = 0;
    }
    IsActiveThread = true;
    g_thread = std::thread(CountingLoop, kind == ClockKind::Stepped);
}

void ThreadManager::StopThread() {
    {
        std::lock_guard<std::mutex> lk(g_wake.lock);
        g_wake.stop = true;
    }
    g_wake.changed.notify_all();
    JoinEnded();
    {
        std::lock_guard<std::mutex> lk(g_wake.lock);
        g_wake.stop = false;
        g_wake.alive = false;
    }
    IsActiveThread = false;
    IsShowChangeBallTip = false;
}

void ThreadManager::Step(int passes) {
    std::unique_lock<std::mutex> lk(g_wake.lock);
    if (!g_wake.alive || passes <= 0) return;
    const long long target = g_wake.done + passes;
    g_wake.given = target;
    g_wake.changed.notify_all();
    g_wake.changed.wait(lk, [target] { return !g_wake.alive || g_wake.done >= target; });
}

void ThreadManager::OnFrame() {
    if (++g_frames % 60 == 0) Step(1);
}

int ThreadManager::PassesMade() { return g_passes; }

engine::Object* ThreadManager::GetChangeAni() {
    if (!mChangeAni && engine::Engine::HasCurrent()) {
        // The hint waits inactive between its showings: found below its active holder.
        if (engine::Object* holder = engine::Find("MainCameraObject"))
            mChangeAni = holder->Find("Background/Battery/ChangeAni(Clone)");
        if (!mChangeAni) engine::Log::Debug("null");
    }
    return mChangeAni.get();
}

void ThreadManager::UpdateCountDownTime() {
    IsAgainCount = true;
    if (engine::Object* hint = GetChangeAni()) hint->SetActive(false);
    StartThread();
}

void ThreadManager::ShowTip() {
    IsShowChangeBallTip = false;
    if (engine::Object* hint = GetChangeAni()) {
        hint->SetActive(false);
        hint->SetActive(true);
    }
    StartThread();
}

void ThreadManager::Reset() {
    StopThread();
    IsAgainCount = false;
    HadCountTime = 0;
    CountShowTime = 0;
    IsExistLeadPanel = false;
    PlayStartAnimation = false;
    clock = ClockKind::Auto;
    mChangeAni.reset();
    g_frames = 0;
}
