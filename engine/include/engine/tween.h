// Tweens: timed changes of a value toward an end value, run on game time after every Update.
//
//     Tween::Scale(t, 1, 0.3f).SetEase(Ease::InBack).OnComplete([] { ... });
//     Sequence s = Tween::NewSequence();
//     s.Append(Tween::Move(t, to, 0.3f)).AppendInterval(1.5f).AppendCallback([] { ... });
//
// Guarantees:
// - a tween takes its start value when it starts (after its delay) and ends exactly on the end
//   value (or on the start value after an even number of yoyo loops); the default ease is OutQuad;
// - a tween made during a frame's Update first advances in that frame;
// - a tween dies silently with its target (the object of a transform, the component of a colour):
//   no completion call once the target is gone. A sequence dies with any of its tweens' targets;
// - the last started wins: a new tween on the same property of the same target kills the older
//   one (moves on x, y or all axes overlap; scale and punch scale share one property, as do fade
//   and colour). Tweens inside a sequence take no part in this;
// - Kill(true) jumps to the end and calls the completion; Kill() just stops.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/system.h"

namespace engine {

class Component;
class Object;
class Transform;

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased fraction for t in 0..1 (0 at 0 and 1 at 1; Back and Elastic overshoot between).
float EaseValue(Ease ease, float t);
/// The ease named as the enum value ("InBack"); false when unknown.
bool EaseFromName(const std::string& name, Ease* ease);

enum class LoopType { Restart, Yoyo };
enum class PathType { Linear, CatmullRom };

/// What fades and colour tweens change: sprites, UI images and texts, canvas groups implement it.
/// Fades change only the alpha (a canvas group reports its alpha in GetColor().a).
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color c) = 0;
};

struct TweenNode;

/// A handle to a tween or a sequence; empty handles ignore every call.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenNode> node) : node_(std::move(node)) {}

    TweenHandle& SetEase(Ease ease);
    /// By name; an unknown name logs an error and keeps the ease.
    TweenHandle& SetEase(const std::string& name);
    TweenHandle& SetDelay(float seconds);
    /// Plays `loops` times in all (-1: for ever).
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& OnComplete(std::function<void()> action);
    void Kill(bool complete = false);
    /// Neither finished nor killed.
    bool IsActive() const;
    /// One loop's length in seconds (without the delay).
    float Duration() const;
    explicit operator bool() const { return static_cast<bool>(node_); }

protected:
    friend class Sequence;
    std::shared_ptr<TweenNode> node_;
};

/// Tweens and callbacks on one timeline. Set up a tween (delay, loops, ease) before appending it;
/// a tween looping for ever counts once in a sequence.
class Sequence : public TweenHandle {
public:
    using TweenHandle::TweenHandle;
    /// After everything so far.
    Sequence& Append(const TweenHandle& tween);
    /// Alongside the last appended tween.
    Sequence& Join(const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
};

class Tween {
public:
    static TweenHandle Move(Transform* t, Vec3 to, float duration);
    static TweenHandle LocalMove(Transform* t, Vec3 to, float duration);
    static TweenHandle MoveX(Transform* t, float x, float duration);
    static TweenHandle MoveY(Transform* t, float y, float duration);
    static TweenHandle Scale(Transform* t, Vec3 to, float duration);
    static TweenHandle Scale(Transform* t, float to, float duration) { return Scale(t, Vec3(to, to, to), duration); }
    /// World rotation about z in degrees, the short way round.
    static TweenHandle Rotate(Transform* t, float degrees, float duration);
    /// Through the waypoints from the current world position at even speed along the path;
    /// `resolution` samples per segment measure a Catmull-Rom path.
    static TweenHandle Path(Transform* t, std::vector<Vec3> waypoints, float duration,
                            PathType type = PathType::Linear, int resolution = 10);
    /// Shakes the scale by `punch` and back: `vibrato` swings fading out, the swings away from
    /// the punch scaled by `elasticity` (0..1). Linear unless an ease is set.
    static TweenHandle PunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    /// The component must implement IColorTarget; otherwise an error is logged and nothing runs.
    static TweenHandle Fade(Component* target, float alpha, float duration);
    /// The first component of the object that implements IColorTarget.
    static TweenHandle Fade(Object* target, float alpha, float duration);
    static TweenHandle ColorTo(Component* target, Color to, float duration);
    static TweenHandle ColorTo(Object* target, Color to, float duration);
    /// Any value through a getter and a setter; dies with `owner` when given.
    static TweenHandle To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                          const Entity* owner = nullptr);
    static TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
                          const Entity* owner = nullptr);
    static TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
                          const Entity* owner = nullptr);
    static Sequence NewSequence();

    /// Tweens running now (tests).
    static int ActiveCount();
};

/// The frame-loop hook: advances every tween by one frame after Update.
class TweenSystem : public System {
public:
    TweenSystem();
    ~TweenSystem() override;
    void AfterUpdate() override;

private:
    std::unique_ptr<struct Runner> runner_;
};

}  // namespace engine
