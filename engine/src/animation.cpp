/*
 * Plays keyframed clips on a tree of objects: a clip turns a time into a pose and finds the events
 * between two times, while a player moves the time on. On update the component passes its root
 * object and the frame length to the player, which stores the new time, samples the pose and then
 * sends the events as messages to the root. Clips are shared through a registry by name, so time,
 * speed and other playback state sit in the player.
 */
#include "engine/animation.h"

#include <algorithm>
#include <unordered_map>

#include "engine/graphic.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/time.h"

namespace engine {

namespace {
std::unordered_map<std::string, std::shared_ptr<AnimationClip>>& Clips() {
    static std::unordered_map<std::string, std::shared_ptr<AnimationClip>> clips;
    return clips;
}

Object* Target(Object* root, const std::string& path) { return path.empty() ? root : root->Find(path); }

// Reads the whole colour, replaces one channel and writes it back, so curves on different channels
// of one object add up. A SpriteRenderer is preferred over a Graphic when both are present.
void SetChannel(Object* o, AnimProperty p, float v) {
    auto apply = [&](Color c) {
        switch (p) {
            case AnimProperty::ColorR: c.r = v; break;
            case AnimProperty::ColorG: c.g = v; break;
            case AnimProperty::ColorB: c.b = v; break;
            default: c.a = v; break;
        }
        return c;
    };
    if (auto* s = o->GetComponent<SpriteRenderer>()) s->SetColor(apply(s->color()));
    else if (auto* g = o->GetComponent<Graphic>()) g->SetColor(apply(g->color()));
}
}  // namespace

float AnimationClip::Curve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t; the two returns above ensure that it has a key before it.
    // Keys must be in time order. With keys (0 s, 0) and (1 s, 10), t = 0.25 gives 0 + 10 * 0.25 =
    // 2.5.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    float span = b.time - a.time;
    return span <= 0 ? b.value : a.value + (b.value - a.value) * (t - a.time) / span;
}

AnimationClip& AnimationClip::AddCurve(std::string path, AnimProperty p, std::vector<Key> keys) {
    curves.push_back({std::move(path), p, std::move(keys)});
    return *this;
}
AnimationClip& AnimationClip::AddFrames(std::string path, std::vector<Frame> f) {
    frames.push_back({std::move(path), std::move(f)});
    return *this;
}
AnimationClip& AnimationClip::AddEvent(float time, std::string method) {
    events.push_back({time, std::move(method)});
    return *this;
}

void AnimationClip::Sample(Object* root, float t) const {
    for (const Curve& c : curves) {
        Object* o = Target(root, c.path);
        if (!o) continue;
        float v = c.Evaluate(t);
        Transform* tr = o->transform();
        // Read afresh for each curve, so an X curve and a Y curve on the same object keep each
        // other's result.
        Vec3 p = tr->localPosition(), s = tr->localScale();
        switch (c.property) {
            case AnimProperty::PositionX: tr->SetLocalPosition({v, p.y, p.z}); break;
            case AnimProperty::PositionY: tr->SetLocalPosition({p.x, v, p.z}); break;
            case AnimProperty::ScaleX: tr->SetLocalScale({v, s.y, s.z}); break;
            case AnimProperty::ScaleY: tr->SetLocalScale({s.x, v, s.z}); break;
            case AnimProperty::Rotation: tr->SetLocalRotation(v); break;
            // Interpolated values become a switch here: keys 0 at 0 s and 1 at 1 s activate the
            // object just after 0.5 s.
            case AnimProperty::Active: o->SetActive(v > 0.5f); break;
            default: SetChannel(o, c.property, v); break;
        }
    }
    for (const Frames& f : frames) {
        Object* o = Target(root, f.path);
        if (!o || f.frames.empty()) continue;
        // Frames do not blend: the last one in the list that has begun is shown, and the first one
        // stands in before its own time.
        const Frame* shown = &f.frames.front();
        for (const Frame& fr : f.frames)
            if (fr.time <= t) shown = &fr;
        if (auto* s = o->GetComponent<SpriteRenderer>()) s->sprite = shown->sprite;
        else if (auto* img = o->GetComponent<Image>()) img->sprite = shown->sprite;
    }
}

void AnimationClip::FireEvents(Object* root, float t0, float t1) const {
    if (t0 == t1) return;
    // A handler may destroy the root, so the handle is tested again before each message.
    Ref<Object> keep(root);
    for (const Event& e : events) {
        // The starting time is left out and the end time included. Going from 0.10 to 0.12 fires
        // an event at 0.12, and the next step, starting at 0.12, does not repeat it.
        bool passed = t1 > t0 ? (e.time > t0 && e.time <= t1) : (e.time < t0 && e.time >= t1);
        if (passed && keep) keep->SendMessage(e.method);
    }
}

void AnimationClip::Register(std::shared_ptr<AnimationClip> clip) {
    if (clip) Clips()[clip->name] = std::move(clip);
}

std::shared_ptr<AnimationClip> AnimationClip::Find(const std::string& name) {
    auto it = Clips().find(name);
    return it == Clips().end() ? nullptr : it->second;
}

bool ClipPlayer::Advance(Object* root, float dt) {
    if (!playing || !clip) return false;
    const float len = std::max(clip->length, 0.0f);
    float t0 = time, t1 = time + dt * speed;
    bool done = false;
    // FireEvents leaves out its starting time, so events exactly at the start of playback are sent
    // here, once per Play.
    if (fresh) {
        fresh = false;
        for (auto& e : clip->events)
            if (e.time == t0) root->SendMessage(e.method);
    }
    // For a 1 s clip going from 0.9 to 2.1, this fires (0.9, 1], then 0 and (0, 1], then 0 again,
    // and leaves (0, 0.1] for the call below. A looping clip of zero length takes the other
    // branches and ends, as wrapping by zero would not finish.
    if (clip->loop && len > 0) {
        // Events of every pass are fired, then time wraps.
        while (t1 > len) {
            clip->FireEvents(root, t0, len);
            t0 = 0, t1 -= len;
            for (auto& e : clip->events)
                if (e.time == 0) root->SendMessage(e.method);
        }
        while (t1 < 0) {
            clip->FireEvents(root, t0, 0);
            t0 = len, t1 += len;
        }
    } else if (t1 >= len && speed >= 0) {
        t1 = len, done = true;
    } else if (t1 <= 0 && speed < 0) {
        t1 = 0, done = true;
    }
    // Time and pose are set before the last events go out, so their handlers see the object in its
    // new pose.
    time = t1;
    clip->Sample(root, time);
    clip->FireEvents(root, t0, t1);
    if (done) playing = false;
    return done;
}

// --- Animation ---

std::shared_ptr<AnimationClip> Animation::ClipNamed(const std::string& name) const {
    for (auto& c : clips)
        if (c && c->name == name) return c;
    return nullptr;
}

bool Animation::Select(const std::string& name) {
    auto c = ClipNamed(name);
    if (!c) {
        Log::Warning("animation: no clip \"" + name + "\" on " + gameObject()->name());
        return false;
    }
    // Time and speed are reset only when the clip changes, which lets SetSpeed or SetTime prepare
    // a clip before Play starts it.
    if (player_.clip != c) {
        player_.clip = c;
        player_.time = 0;
        player_.speed = 1;
    }
    return true;
}

const std::string& Animation::currentClip() const {
    static const std::string none;
    return player_.clip ? player_.clip->name : none;
}

bool Animation::Play() {
    std::string n = clipName.empty() && !clips.empty() && clips.front() ? clips.front()->name : clipName;
    return Play(n);
}

bool Animation::Play(const std::string& name) {
    if (!Select(name)) return false;
    // Play starts from the clip's start (its end when it runs backwards) unless a time was set.
    if (!timeSet_) player_.time = player_.speed < 0 ? player_.clip->length : 0;
    timeSet_ = false;
    player_.playing = true;
    player_.fresh = true;
    SetUpdating(true);
    // Shows the starting pose at once instead of waiting for the next Update.
    player_.clip->Sample(gameObject(), player_.time);
    return true;
}

void Animation::Stop() { player_.playing = false; }

bool Animation::IsPlaying(const std::string& name) const {
    return player_.playing && player_.clip && player_.clip->name == name;
}

void Animation::SetSpeed(const std::string& name, float speed) {
    if (Select(name)) player_.speed = speed;
}

void Animation::SetTime(const std::string& name, float time) {
    if (Select(name)) {
        player_.time = std::clamp(time, 0.0f, player_.clip->length);
        timeSet_ = true;
    }
}

float Animation::Length(const std::string& name) const {
    auto c = ClipNamed(name);
    return c ? c->length : 0;
}

void Animation::OnEnable() {
    if (playAutomatically && !clips.empty()) Play();
}

// A stopped animation has nothing to do until it plays again.
void Animation::Update() {
    if (!player_.playing || !player_.clip) {
        // Play switches updating on again.
        SetUpdating(false);
        return;
    }
    player_.Advance(gameObject(), Time::deltaTime());
}

}  // namespace engine
