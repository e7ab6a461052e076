/*
 * Runs coroutines for components. Start gives each coroutine a RoutineState and runs it at once to
 * its first wait; the awaitables at the bottom then park it in a list by kind of wait, or with the
 * routine it waits for. The Run functions pass over those lists and hand each state that is due to
 * Resume, which ends it when it is done or was told to stop. The life token shared with handles
 * and waiters tells them whether their routine still exists, since states are reused.
 * RunTimedWaits also makes the delayed method calls queued by Invoke.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <new>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

namespace {
// Slack for rounding in the clock: a wait due at 0.5 s already counts as due at 0.49999995 s
// instead of slipping a whole frame.
constexpr double kTimeEpsilon = 1e-7;
constexpr size_t kStatesAhead = 256;
}

// A landing that pops a field's worth of bubbles starts a few hundred routines in one frame: their
// states are made with the scheduler rather than then.
Scheduler::Scheduler() {
    spare_.reserve(kStatesAhead);
    for (size_t i = 0; i < kStatesAhead; ++i) spare_.push_back(new RoutineState);
}

Scheduler::~Scheduler() {
    // Whatever is still parked dies with the engine.
    for (auto* list : {&timed_, &endOfFrame_, &physics_})
        for (RoutineState* s : *list)
            if (s) {
                // End has already destroyed the frame of a dead state, and destroying a frame
                // twice is undefined.
                if (!s->dead && s->h) s->h.destroy();
                delete s;
            }
    for (RoutineState* s : spare_) delete s;
}

// States of ended routines are kept for the next ones. A state's life token goes on with it when
// nothing else holds it (no handle or waiter can tell); otherwise the state takes a new one.
RoutineState* Scheduler::NewState() {
    if (spare_.empty()) return new RoutineState;
    RoutineState* s = spare_.back();
    spare_.pop_back();
    if (s->life.use_count() == 1) s->life->alive = true;
    else s->life = std::make_shared<LifeToken>();
    s->h = nullptr;
    s->host = nullptr;
    s->hostIndex = 0;
    s->wait = WaitKind::None;
    s->wakeTime = 0;
    s->minFrame = 0;
    s->condition = nullptr;
    s->waiters.clear();
    s->running = s->stopRequested = s->dead = s->inList = false;
    return s;
}

// Call this only for a state that no list holds, or a later pass would act on whatever routine has
// taken the state over.
void Scheduler::Release(RoutineState* s) { spare_.push_back(s); }

RoutineHandle Scheduler::Start(Component* host, Routine routine) {
    if (!routine.valid()) return {};
    RoutineState* s = NewState();
    // From here the state owns the frame; release keeps the Routine's destructor from destroying
    // it.
    s->h = routine.release();
    // The wait functions get nothing but the coroutine handle and find their state through this
    // pointer.
    s->h.promise().state = s;
    s->host = host;
    s->hostIndex = host->routines_.size();
    host->routines_.push_back(s);
    ++live_;
    // Made before Resume, because the routine may run to its end in there and its state go back to
    // the spares. The handle's share of the life token then reports the end, and also keeps
    // NewState from reusing that token.
    RoutineHandle handle(s->life, s);
    Resume(s);
    return handle;
}

void Scheduler::Detach(RoutineState* s) {
    if (!s->host) return;
    // Swap-remove: hosts may run thousands of routines.
    auto& v = s->host->routines_;
    RoutineState* last = v.back();
    // The last entry takes the freed place and must learn its new index. When s is itself the
    // last, this writes it over itself and the pop removes it.
    v[s->hostIndex] = last;
    last->hostIndex = s->hostIndex;
    v.pop_back();
    s->host = nullptr;
}

void Scheduler::Resume(RoutineState* s) {
    s->running = true;
    s->wait = WaitKind::None;
    // Returns at the routine's next suspension or at its end. Code run in here may start, stop or
    // park routines, this one included.
    s->h.resume();
    s->running = false;
    // Stop was called while the routine ran. Its frame is suspended now, so it can be destroyed.
    if (s->stopRequested) {
        s->stopRequested = false;
        End(s);
        return;
    }
    if (s->h.done()) Finish(s);
}

void Scheduler::End(RoutineState* s) {
    // A state still parked in a list is freed by that list's next pass.
    s->dead = true;
    // Every holder of the token sees the end from here on, even if the state is soon reused.
    s->life->alive = false;
    s->h.destroy();
    s->h = nullptr;
    Detach(s);
    --live_;
    if (!s->inList) Release(s);
}

void Scheduler::Finish(RoutineState* s) {
    // Taken out first, because End may release the state and a new routine could then claim it.
    // Waiters resume within this call, in the order they began waiting. End on its own, as Stop
    // uses it, resumes nobody.
    auto waiters = std::move(s->waiters);
    End(s);
    for (auto& w : waiters)
        if (w.life->alive && w.state->wait == WaitKind::Routine) Resume(w.state);
}

void Scheduler::Stop(RoutineState* s) {
    if (!s || s->dead) return;
    // A frame must not be destroyed while its own code is running, so the request is left for
    // Resume to carry out.
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    End(s);
}

void Scheduler::StopAll(Component* host) {
    // Each Stop may remove an entry from routines_ through Detach, so the loop walks a copy.
    auto copy = host->routines_;
    for (RoutineState* s : copy) Stop(s);
}

void Scheduler::Park(Routine::Handle h, WaitKind kind, std::vector<RoutineState*>& list) {
    RoutineState* s = h.promise().state;
    s->wait = kind;
    // One list entry per state. RunList clears the flag before it resumes a routine, so that its
    // next wait can park it again.
    if (!s->inList) {
        s->inList = true;
        list.push_back(s);
    }
}

void Scheduler::WaitTime(Routine::Handle h, float seconds) {
    RoutineState* s = h.promise().state;
    s->wakeTime = Time::timeAsDouble() + std::max(0.0f, seconds);
    // A 0 s wait made in frame 10 resumes in frame 11 at the earliest, even if the timed pass of
    // frame 10 is still to come.
    s->minFrame = Time::frameCount() + 1;
    Park(h, WaitKind::Time, timed_);
}

void Scheduler::WaitNextFrame(Routine::Handle h) { WaitTime(h, 0); }

// Sets no minFrame: a routine parked before this frame's pass resumes in it, while one that parks
// during the pass waits for the next.
void Scheduler::WaitEndOfFrame(Routine::Handle h) { Park(h, WaitKind::EndOfFrame, endOfFrame_); }

void Scheduler::WaitPhysics(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    s->minFrame = Time::frameCount() + 1;
    Park(h, WaitKind::Physics, physics_);
}

void Scheduler::WaitCondition(Routine::Handle h, std::function<bool()> condition) {
    RoutineState* s = h.promise().state;
    s->condition = std::move(condition);
    s->minFrame = Time::frameCount() + 1;
    // Shares the timed list, so the condition is polled once per timed pass, starting with the
    // next frame.
    Park(h, WaitKind::Condition, timed_);
}

void Scheduler::WaitRoutine(Routine::Handle h, RoutineState* other) {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::Routine;
    // The waiter enters no list; Finish of the other routine resumes it. The token lets Finish
    // skip a waiter that has ended by then.
    other->waiters.push_back({s->life, s});
}

void Scheduler::RunList(std::vector<RoutineState*>& list, bool timed) {
    // Routines resumed below may park again at the end of the list. The fixed count leaves them
    // for the next pass.
    const size_t n = list.size();
    const int64_t frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = list[i];
        if (!s) continue;
        if (s->dead) {
            list[i] = nullptr;
            Release(s);
            continue;
        }
        bool ready = true;
        if (timed) {
            if (frame < s->minFrame) ready = false;
            else if (s->wait == WaitKind::Time) ready = now + kTimeEpsilon >= s->wakeTime;
            else if (s->wait == WaitKind::Condition) ready = !s->condition || s->condition();
        } else if (s->wait == WaitKind::Physics) {
            ready = frame >= s->minFrame;
        }
        if (!ready) continue;
        // The slot is emptied, not erased, so that indexes hold during the pass. It must happen
        // before Resume, which can grow the list or release the state.
        list[i] = nullptr;
        s->inList = false;
        s->condition = nullptr;
        Resume(s);
    }
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void Scheduler::RunPhysicsWaits() { RunList(physics_, false); }
void Scheduler::RunEndOfFrameWaits() { RunList(endOfFrame_, false); }

void Scheduler::RunTimedWaits() {
    RunList(timed_, true);
    const double now = Time::timeAsDouble();
    const size_t n = invokes_.size();
    // Indexes rather than iterators, because a called method may add invocations and move the
    // vector's storage. The new ones wait for the next pass.
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].dead) continue;
        Component* host = invokes_[i].host.get();
        if (!host) {
            invokes_[i].dead = true;
            continue;
        }
        if (now + kTimeEpsilon < invokes_[i].at) continue;
        // Copied, since the entry may move while the method runs.
        std::string method = invokes_[i].method;
        // Counts on from the planned time, not from now, so late frames cause no drift. With at
        // 1.0, repeat 0.5 and now 1.7, the next call is set for 1.5 and comes in the next pass.
        if (invokes_[i].repeat > 0) invokes_[i].at += invokes_[i].repeat;
        else invokes_[i].dead = true;
        if (!host->CallMethod(method))
            Log::Error("Invoke: " + host->name() + " has no method \"" + method + "\"");
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const Invocation& v) { return v.dead; }),
                   invokes_.end());
}

void Scheduler::Invoke(Component* host, const std::string& method, float delay, float repeat) {
    // A delay of 0 runs on a later frame, like a 0 s wait.
    double at = Time::timeAsDouble() + std::max(delay, 0.0f);
    if (delay <= 0) at = Time::timeAsDouble() + Time::kFrame * 0.5;
    invokes_.push_back({Ref<Component>(host), method, at, repeat});
}

void Scheduler::CancelInvoke(const Component* host, const std::string* method) {
    // Entries are only marked, because this may be called from a method that RunTimedWaits is
    // running. A null method matches every invocation of the host.
    for (auto& v : invokes_)
        if (v.host.id() == host->id() && (!method || v.method == *method)) v.dead = true;
}

bool Scheduler::IsInvoking(const Component* host, const std::string* method) const {
    for (auto& v : invokes_)
        if (!v.dead && v.host.id() == host->id() && (!method || v.method == *method)) return true;
    return false;
}

// --- Routine and the waits ---

namespace {
// Frames of ended routines, by size in steps of 64 bytes up to 4 KB, kept for the next routines
// of that size (a landing starts and ends hundreds of the same few routines).
class FramePool {
public:
    static constexpr std::size_t kStep = 64, kClasses = 64;
    // Rounds up: 1 to 64 bytes give class 1, 65 gives 2, and 4032 gives 63, the last class kept.
    // Larger frames bypass the pool in both Take and Give, so both must be told the same size.
    static std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }
    void* Take(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        std::vector<void*>& kept = free_[c];
        if (kept.empty()) return ::operator new(c * kStep);
        void* frame = kept.back();
        kept.pop_back();
        return frame;
    }
    void Give(void* frame, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator delete(frame, size);
        // push_back may throw when memory is short, which must not leave a noexcept function; the
        // frame is freed instead.
        try {
            free_[c].push_back(frame);
        } catch (...) {
            ::operator delete(frame, c * kStep);
        }
    }

private:
    std::vector<void*> free_[kClasses];
};

// Routines live on the engine's thread, one engine at a time. The pool is never torn down, so
// that a routine ended by a static's destructor at exit still has it.
FramePool& Frames() {
    static FramePool* const pool = new FramePool;
    return *pool;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Frames().Take(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { Frames().Give(frame, size); }

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. The coroutine then goes to its final suspension, so
        // Resume finishes a failed routine like any other and its waiters go on.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void RoutineHandle::await_suspend(Routine::Handle waiter) const {
    Engine::Current().scheduler().WaitRoutine(waiter, state_);
}
void WaitForSeconds::await_suspend(Routine::Handle h) const { Engine::Current().scheduler().WaitTime(h, seconds); }
void NextFrame::await_suspend(Routine::Handle h) const { Engine::Current().scheduler().WaitNextFrame(h); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { Engine::Current().scheduler().WaitEndOfFrame(h); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const { Engine::Current().scheduler().WaitPhysics(h); }
void WaitUntil::await_suspend(Routine::Handle h) const {
    Engine::Current().scheduler().WaitCondition(h, condition);
}

}  // namespace engine
