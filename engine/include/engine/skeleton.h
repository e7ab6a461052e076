// Our skeletal-animation player, in two kinds over the same small data files
// (resources/Skeletons/<name>.json): animation names with durations, skins, a look (a sprite
// drawn at a world size, per skin or per animation) and bones (child objects at fixed places).
//
//   { "animations": { "idle": 1.0, "active": { "duration": 0.8, "sprite": "Sprites/fx" } },
//     "skins": { "default": { "sprite": "Sprites/a" }, "blue": { "sprite": "Sprites/b" } },
//     "look": { "sprite": "Sprites/a", "size": [1, 1] }, "bones": { "hand": [0.3, 0.5] },
//     "defaultAnimation": "idle", "playTimes": 1 }
//
// A look with "fade": true (a burst) fades out over a play that does not loop and is not drawn
// once that play has ended.
//
// Tracks kind (SkeletonAnimation): SetAnimation on a track, with or without loop, replaces the
// track's entry; AddAnimation queues one after it. Start fires when an entry begins, complete each
// time an iteration ends, end whenever an entry leaves its track (replaced or cleared).
// Armature kind: Play(name, times) with 0 = forever, last animation name, playing, completed.
// Both run on the game clock, scaled by timeScale.
#pragma once

#include "engine/tween.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer.h"

namespace engine {

class Sprite;

struct SkeletonLook {
    std::string sprite;
    Vec2 size{0, 0};  // world units; 0: the sprite's own
    bool fade = false;
};

class SkeletonData {
public:
    /// The data "Skeletons/<name>", cached; none, with an error logged, when missing or malformed.
    static std::shared_ptr<const SkeletonData> Load(const std::string& name);
    /// Reads data from JSON text; none when malformed.
    static std::shared_ptr<SkeletonData> Parse(const std::string& json, const std::string& name);
    static void ClearCache();

    std::string name;
    std::vector<std::string> animationNames;  // in file order
    std::map<std::string, float> durations;
    std::map<std::string, SkeletonLook> animationLooks;
    std::vector<std::string> skins;
    std::map<std::string, SkeletonLook> skinLooks;
    SkeletonLook look;
    std::vector<std::pair<std::string, Vec2>> bones;
    std::string defaultAnimation;
    int playTimes = 1;

    bool HasAnimation(const std::string& a) const { return durations.count(a) > 0; }
    /// Duration in seconds; -1 for an unknown animation.
    float Duration(const std::string& a) const;
};

/// What both kinds share: the data, the skin, the colour and the drawn look.
class SkeletonBase : public Renderable, public IColorTarget {
public:
    float timeScale = 1;

    /// Binds data by name (before or after the component wakes).
    bool SetSkeleton(const std::string& name);
    const SkeletonData* data() const { return data_.get(); }
    std::vector<std::string> AnimationNames() const;
    bool SetSkin(const std::string& skin);
    const std::string& skin() const { return skin_; }
    Color color() const { return color_; }
    void SetColor(Color c) override { color_ = c; }
    Color GetColor() const override { return color_; }

    void Draw(RenderContext& ctx) override;

protected:
    virtual std::string ShownAnimation() const = 0;
    /// How far the shown play has run, 0 to 1; 0 while it loops.
    virtual float ShownProgress() const { return 0; }
    void MakeBones();
    std::shared_ptr<const SkeletonData> data_;
    std::string skin_ = "default";
    Color color_ = Color::White();
};

class TrackEntry {
public:
    using Handler = std::function<void(TrackEntry*)>;
    std::string animation;
    int track = 0;
    bool loop = false;
    float duration = 0;
    float time = 0;
    float delay = 0;  // queued entries: seconds after the previous one began (<= 0: when it completes)
    float timeScale = 1;
    std::vector<Handler> onStart, onEnd, onComplete;
    bool completedOnce() const { return completions_ > 0; }

private:
    friend class SkeletonAnimation;
    int completions_ = 0;
    bool started_ = false;
};

class SkeletonAnimation : public SkeletonBase {
public:
    using Handler = TrackEntry::Handler;
    /// Every entry's start, end and complete, after the entry's own handlers.
    std::vector<Handler> onStart, onEnd, onComplete;
    std::string initialSkinName;
    std::string initialAnimation;
    bool initialLoop = true;

    /// None (with a warning) for an unknown animation.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    /// Back to the initial skin and animation.
    void Initialize();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    std::string ShownAnimation() const override;
    float ShownProgress() const override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> Make(int track, const std::string& name, bool loop);
    void Begin(int track, std::shared_ptr<TrackEntry> e);
    void End(std::shared_ptr<TrackEntry> e);
    void Fire(const std::shared_ptr<TrackEntry>& e, std::vector<Handler> TrackEntry::*own, std::vector<Handler>& all);
    std::map<int, Track> tracks_;
    std::vector<int> updateIds_;  // buffer of Update
    bool quiet_ = false;  // no events while the object is torn down
};

class Armature : public SkeletonBase {
public:
    using Handler = std::function<void(const std::string& animation)>;
    std::vector<Handler> onStart, onComplete, onLoopComplete;

    /// playTimes 0 loops forever, -1 takes the data's default; an empty name plays the default.
    void Play(const std::string& name = "", int playTimes = -1);
    void Stop();
    const std::string& lastAnimationName() const { return last_; }
    bool isPlaying() const { return playing_; }
    bool isCompleted() const { return completed_; }

    void Awake() override;
    void Update() override;

protected:
    std::string ShownAnimation() const override { return last_; }
    float ShownProgress() const override;

private:
    std::string last_;
    bool playing_ = false;
    bool completed_ = false;
    int times_ = 1;
    int loops_ = 0;
    float time_ = 0;
};

}  // namespace engine
