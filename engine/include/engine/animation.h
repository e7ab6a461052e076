// Frame and property animations. A clip animates properties of its object or of children by path
// (position, scale, rotation, colour and alpha of the sprite / graphic there, active, the shown
// sprite) along linear keys, and fires events that call a method by name (Component::CallMethod)
// on every component of the animated object when play passes their time, in either direction.
// Clips are built in code and registered by name. Animation plays named clips directly.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Sprite;

enum class AnimProperty { PositionX, PositionY, ScaleX, ScaleY, Rotation, ColorR, ColorG, ColorB, Alpha, Active };

class AnimationClip {
public:
    struct Key {
        float time;
        float value;
    };
    struct Curve {
        std::string path;  // "" animates the object itself
        AnimProperty property;
        std::vector<Key> keys;
        float Evaluate(float t) const;
    };
    struct Frame {
        float time;
        std::shared_ptr<Sprite> sprite;
    };
    struct Frames {
        std::string path;
        std::vector<Frame> frames;
    };
    struct Event {
        float time;
        std::string method;
    };

    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<Frames> frames;
    std::vector<Event> events;

    AnimationClip& AddCurve(std::string path, AnimProperty p, std::vector<Key> keys);
    AnimationClip& AddFrames(std::string path, std::vector<Frame> f);
    AnimationClip& AddEvent(float time, std::string method);

    /// Applies the clip at time t to `root`.
    void Sample(class Object* root, float t) const;
    /// Fires the events passed going from t0 to t1 (t0 excluded, t1 included; reversed when t1 < t0).
    void FireEvents(class Object* root, float t0, float t1) const;

    static void Register(std::shared_ptr<AnimationClip> clip);
    /// A registered clip, none when unknown.
    static std::shared_ptr<AnimationClip> Find(const std::string& name);
};

/// Plays one clip at a time on the clock: time advances by speed (negative plays backwards);
/// a clip that does not loop stops at its end (or at 0 going backwards).
class ClipPlayer {
public:
    std::shared_ptr<AnimationClip> clip;
    float time = 0;
    float speed = 1;
    bool playing = false;
    /// Set when play (re)starts: events at the starting time fire on the next step.
    bool fresh = false;
    /// Advances by dt; samples and fires events on `root`. Returns whether it finished this step.
    bool Advance(Object* root, float dt);
};

class Animation : public Component {
public:
    std::vector<std::shared_ptr<AnimationClip>> clips;
    /// The default clip (the first one when unset).
    std::string clipName;
    bool playAutomatically = true;

    bool Play();
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return player_.playing; }
    bool IsPlaying(const std::string& name) const;
    /// Speed and time of the named clip's playback (makes it current, not playing).
    void SetSpeed(const std::string& name, float speed);
    void SetTime(const std::string& name, float time);
    float Length(const std::string& name) const;
    const std::string& currentClip() const;

    void OnEnable() override;
    void Update() override;

private:
    std::shared_ptr<AnimationClip> ClipNamed(const std::string& name) const;
    bool Select(const std::string& name);
    ClipPlayer player_;
    bool timeSet_ = false;
};

}  // namespace engine
