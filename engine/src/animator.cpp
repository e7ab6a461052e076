/*
 * Runs a state machine over animation clips: a state names a clip and a speed, and transitions
 * lead from one state to another. Update first advances the current clip, then takes the first
 * transition in list order that holds. Play is the way into a state for the default state, for
 * transitions and for outside callers alike.
 */
#include "engine/animator.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"

namespace engine {

const AnimatorController::State* AnimatorController::Find(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const auto* s = controller ? controller->Find(state) : nullptr;
    if (!s) {
        Log::Warning("animator: no state \"" + state + "\" on " + gameObject()->name());
        return;
    }
    state_ = state;
    finished_ = false;
    player_.clip = s->clip;
    player_.speed = s->speed;
    // The normalized time is a fraction of the clip: 0.5 of a 2 s clip starts at 1 s.
    player_.time = s->clip ? s->clip->length * std::clamp(normalizedTime, 0.0f, 1.0f) : 0;
    player_.playing = s->clip != nullptr;
    player_.fresh = true;
    if (s->clip) s->clip->Sample(gameObject(), player_.time);
}

void Animator::Start() {
    // A state chosen by an earlier Play call is kept; the default fills in only when there is
    // none.
    if (state_.empty() && controller && !controller->defaultState.empty()) Play(controller->defaultState);
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
    if (!t.from.empty() && t.from != state_) return false;
    if (t.from.empty() && t.to == state_) return false;  // any-state transitions do not re-enter
    if (t.hasExitTime && !finished_) return false;
    for (const auto& c : t.conditions) {
        float v = Param(c.parameter);
        bool ok = false;
        switch (c.op) {
            case AnimatorController::Condition::IsTrue: ok = v != 0; break;
            case AnimatorController::Condition::IsFalse: ok = v == 0; break;
            case AnimatorController::Condition::Equals: ok = v == c.value; break;
            case AnimatorController::Condition::NotEqual: ok = v != c.value; break;
            case AnimatorController::Condition::Greater: ok = v > c.value; break;
            case AnimatorController::Condition::Less: ok = v < c.value; break;
            // Only looks at the trigger. Update uses it up once the whole transition holds, so a
            // failed check leaves it pending.
            case AnimatorController::Condition::Trigger: ok = triggers_.count(c.parameter) > 0; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Update() {
    if (!controller) return;
    if (player_.Advance(gameObject(), Time::deltaTime() * speed)) finished_ = true;
    for (const auto& t : controller->transitions) {
        if (!Holds(t)) continue;
        for (const auto& c : t.conditions)
            if (c.op == AnimatorController::Condition::Trigger) triggers_.erase(c.parameter);
        Play(t.to);
        // One transition per update at most: Play has changed the state, and the rest would be
        // judged against the new one.
        break;
    }
}

}  // namespace engine
