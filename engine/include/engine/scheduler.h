// Runs the timed routines and delayed calls of all components at their points of the frame.
// Internal to the engine; game code uses Component::StartCoroutine, Invoke and the waits.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {

class Component;

struct RoutineState {
    Routine::Handle h;
    Component* host = nullptr;
    size_t hostIndex = 0;  // place in the host's list of routines
    std::shared_ptr<LifeToken> life = std::make_shared<LifeToken>();
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    int64_t minFrame = 0;
    std::function<bool()> condition;
    struct Waiter {
        std::shared_ptr<LifeToken> life;
        RoutineState* state;
    };
    std::vector<Waiter> waiters;
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
    bool inList = false;
};

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    RoutineHandle Start(Component* host, Routine routine);
    void Stop(RoutineState* s);
    void StopAll(Component* host);

    // Called by the waits from inside a routine.
    void WaitTime(Routine::Handle h, float seconds);
    void WaitNextFrame(Routine::Handle h);
    void WaitEndOfFrame(Routine::Handle h);
    void WaitPhysics(Routine::Handle h);
    void WaitCondition(Routine::Handle h, std::function<bool()> condition);
    void WaitRoutine(Routine::Handle h, RoutineState* other);

    // Delayed calls by method name.
    void Invoke(Component* host, const std::string& method, float delay, float repeat);
    void CancelInvoke(const Component* host, const std::string* method);
    bool IsInvoking(const Component* host, const std::string* method) const;

    // Frame points.
    void RunPhysicsWaits();
    void RunTimedWaits();  // next-frame and seconds waits, conditions, delayed calls
    void RunEndOfFrameWaits();

    size_t liveCount() const { return live_; }

private:
    void Resume(RoutineState* s);
    void Finish(RoutineState* s);
    void End(RoutineState* s);
    void Park(Routine::Handle h, WaitKind kind, std::vector<RoutineState*>& list);
    void RunList(std::vector<RoutineState*>& list, bool timed);
    static void Detach(RoutineState* s);
    RoutineState* NewState();
    void Release(RoutineState* s);

    std::vector<RoutineState*> timed_;
    std::vector<RoutineState*> endOfFrame_;
    std::vector<RoutineState*> physics_;
    struct Invocation {
        Ref<Component> host;
        std::string method;
        double at;
        float repeat;
        bool dead = false;
    };
    std::vector<Invocation> invokes_;
    std::vector<RoutineState*> spare_;  // states of ended routines, for the next ones
    size_t live_ = 0;
};

}  // namespace engine
