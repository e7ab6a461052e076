// A state machine of clips: named states, each playing a clip at a speed; bool, int, float and
// trigger parameters; transitions (from a state or from any state) taken when all their
// conditions hold, optionally only once the current clip finished. Play jumps to a state.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.h"

namespace engine {

class AnimatorController {
public:
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1;
    };
    struct Condition {
        enum Op { IsTrue, IsFalse, Equals, NotEqual, Greater, Less, Trigger } op;
        std::string parameter;
        float value = 0;
    };
    struct Transition {
        std::string from;  // "" from any state
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
    };
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;

    const State* Find(const std::string& name) const;
};

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;

    void Play(const std::string& state, float normalizedTime = 0);
    const std::string& currentState() const { return state_; }
    bool IsInState(const std::string& s) const { return state_ == s; }
    /// The current state's clip played through (clips that loop never finish).
    bool finished() const { return finished_; }

    void SetBool(const std::string& p, bool v) { params_[p] = v ? 1.0f : 0.0f; }
    void SetInteger(const std::string& p, int v) { params_[p] = static_cast<float>(v); }
    void SetFloat(const std::string& p, float v) { params_[p] = v; }
    void SetTrigger(const std::string& p) { triggers_[p] = true; }
    void ResetTrigger(const std::string& p) { triggers_.erase(p); }
    bool GetBool(const std::string& p) const { return Param(p) != 0; }
    int GetInteger(const std::string& p) const { return static_cast<int>(Param(p)); }
    float GetFloat(const std::string& p) const { return Param(p); }

    void Start() override;
    void Update() override;

private:
    float Param(const std::string& p) const {
        auto it = params_.find(p);
        return it == params_.end() ? 0.0f : it->second;
    }
    bool Holds(const AnimatorController::Transition& t) const;
    std::string state_;
    ClipPlayer player_;
    bool finished_ = false;
    std::map<std::string, float> params_;
    std::map<std::string, bool> triggers_;
};

}  // namespace engine
