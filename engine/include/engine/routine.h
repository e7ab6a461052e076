// Timed routines as C++20 coroutines. A routine is a member function returning Routine:
//
//     engine::Routine Pop::Burst() { co_await engine::WaitForSeconds(0.2f); Explode(); }
//     StartCoroutine(Burst());
//
// The first step runs inside StartCoroutine, up to the first wait. Waits: seconds of game time
// (a 0 s wait resumes on a later frame), the next frame, the end of the frame, the next physics
// step, a condition, or another routine's end. A routine ends unrun when its host component is
// destroyed or its object deactivated. (GCC 12: no capturing lambdas as coroutines, and no
// reference parameters that must outlive a wait: pass by value.)
#pragma once

#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/handle.h"

namespace engine {

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from the frames of ended routines of about the same size where there are any.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() { Handle h = h_; h_ = nullptr; return h; }
    bool valid() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

/// A started routine: stop it through its host, or wait for it to end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<LifeToken> life, RoutineState* s) : life_(std::move(life)), state_(s) {}
    /// Still waiting (not finished, not stopped).
    bool running() const { return life_ && life_->alive; }
    RoutineState* state() const { return running() ? state_ : nullptr; }

    // Awaiting a handle waits for that routine to end.
    bool await_ready() const { return !running(); }
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const {}

private:
    std::shared_ptr<LifeToken> life_;
    RoutineState* state_ = nullptr;
};

enum class WaitKind { None, Time, EndOfFrame, Physics, Condition, Routine };

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

struct WaitForEndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

struct WaitForFixedUpdate {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

/// Resumes in the first later frame (after Update) in which `condition` holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

}  // namespace engine
