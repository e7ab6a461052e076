/*
 * Reads skeleton descriptions from JSON and plays their animations as timers that fire events,
 * drawing one sprite quad for the current look instead of posing bones. Parsed data is cached by
 * name and shared between components. SkeletonBase holds the data, the skin and the drawing, and
 * asks its player which animation is shown and how far it has got. SkeletonAnimation plays queued
 * entries on numbered tracks, while Armature plays one animation a set number of times. Handlers
 * may call back into the player, so state is updated before they run and handler lists are copied.
 */
#include "engine/skeleton.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/time.h"

namespace engine {

// Animation names keep their file order.
using json = nlohmann::ordered_json;

namespace {
SkeletonLook ReadLook(const json& j) {
    SkeletonLook l;
    if (!j.is_object()) return l;
    l.sprite = j.value("sprite", std::string());
    // Any other shape leaves the size at its default. Elements that are not numbers throw, which
    // Parse catches.
    if (auto it = j.find("size"); it != j.end() && it->is_array() && it->size() == 2)
        l.size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    l.fade = j.value("fade", false);
    return l;
}
}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& name) {
    // With exceptions turned off, bad text gives a discarded value, tested on the next line.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return nullptr;
    auto d = std::make_shared<SkeletonData>();
    d->name = name;
    try {
        if (auto it = j.find("animations"); it != j.end() && it->is_object())
            for (auto& [k, v] : it->items()) {
                // Listed whatever its value is. A bare number is the duration, and an object may
                // add a look; for anything else Duration answers -1.
                d->animationNames.push_back(k);
                if (v.is_number()) {
                    d->durations[k] = v.get<float>();
                } else if (v.is_object()) {
                    d->durations[k] = v.value("duration", 0.0f);
                    if (v.contains("sprite")) d->animationLooks[k] = ReadLook(v);
                }
            }
        if (auto it = j.find("skins"); it != j.end()) {
            // Skins are either a plain list of names or an object that maps each name to its look.
            if (it->is_array()) {
                for (auto& s : *it) d->skins.push_back(s.get<std::string>());
            } else if (it->is_object()) {
                for (auto& [k, v] : it->items()) {
                    d->skins.push_back(k);
                    d->skinLooks[k] = ReadLook(v);
                }
            }
        }
        if (auto it = j.find("look"); it != j.end()) d->look = ReadLook(*it);
        if (auto it = j.find("bones"); it != j.end() && it->is_object())
            for (auto& [k, v] : it->items())
                if (v.is_array() && v.size() == 2) d->bones.push_back({k, {v[0].get<float>(), v[1].get<float>()}});
        // Without an explicit default the first animation in the file is used, which relies on the
        // ordered JSON type. It is empty when there are no animations.
        d->defaultAnimation = j.value("defaultAnimation", d->animationNames.empty() ? "" : d->animationNames.front());
        d->playTimes = j.value("playTimes", 1);
    } catch (const json::exception&) {
        // One field of the wrong type rejects the whole skeleton, so callers never get half-filled
        // data.
        return nullptr;
    }
    return d;
}

namespace {
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& DataCache() {
    static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}
}  // namespace

// Components holding a skeleton keep it through their own shared pointer; only later loads read
// the text again.
void SkeletonData::ClearCache() { DataCache().clear(); }

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name) {
    auto& cache = DataCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto text = Resources::LoadText("Skeletons/" + name);
    // Failures are not cached, so the next Load of this name tries again.
    if (!text) return nullptr;
    auto d = Parse(*text, name);
    if (!d) {
        Log::Error("skeleton data unreadable: " + name);
        return nullptr;
    }
    cache[name] = d;
    return d;
}

float SkeletonData::Duration(const std::string& a) const {
    auto it = durations.find(a);
    return it == durations.end() ? -1 : it->second;
}

// --- shared ---

bool SkeletonBase::SetSkeleton(const std::string& name) {
    // A failed load still replaces the old data with null, after which Draw and MakeBones do
    // nothing.
    data_ = SkeletonData::Load(name);
    MakeBones();
    return data_ != nullptr;
}

std::vector<std::string> SkeletonBase::AnimationNames() const {
    return data_ ? data_->animationNames : std::vector<std::string>{};
}

bool SkeletonBase::SetSkin(const std::string& s) {
    // "default" is accepted even when the data does not list it, and so is any name while no data
    // is loaded. A refused name leaves the current skin in place.
    if (data_ && s != "default" && std::find(data_->skins.begin(), data_->skins.end(), s) == data_->skins.end()) {
        Log::Warning("skeleton " + data_->name + ": no skin \"" + s + "\"");
        return false;
    }
    skin_ = s;
    return true;
}

void SkeletonBase::MakeBones() {
    if (!data_) return;
    for (auto& [bone, pos] : data_->bones) {
        // Bones that can already be found are kept, so this may run again after Awake or another
        // SetSkeleton without making duplicates.
        if (gameObject()->Find(bone)) continue;
        Object* b = CreateObject(bone, transform());
        b->transform()->SetLocalPosition(pos);
    }
}

void SkeletonBase::Draw(RenderContext& ctx) {
    if (!data_) return;
    // Later choices win: the base look, then the skin's if it names a sprite, then the shown
    // animation's. An animation look with an empty sprite therefore draws nothing.
    const SkeletonLook* look = &data_->look;
    if (auto it = data_->skinLooks.find(skin_); it != data_->skinLooks.end() && !it->second.sprite.empty())
        look = &it->second;
    if (auto it = data_->animationLooks.find(ShownAnimation()); it != data_->animationLooks.end())
        look = &it->second;
    if (look->sprite.empty()) return;
    Color c = color_;
    if (look->fade) {
        const float done = ShownProgress();
        if (done >= 1) return;
        // Halfway through the animation the alpha is halved; once it is over, nothing is drawn.
        c.a *= 1 - done;
    }
    auto sp = Sprite::Load(look->sprite);
    if (!sp) return;
    Vec2 sz = look->size.x > 0 ? look->size : sp->worldSize();
    // The pivot is a fraction of the size: a pivot of 0.5 and a width of 2 put the left edge at -1
    // and the right edge at 1.
    float x0 = -sp->pivot().x * sz.x, y0 = -sp->pivot().y * sz.y;
    const Transform* t = transform();
    Vec3 w[4] = {t->TransformPoint({x0, y0, 0}), t->TransformPoint({x0 + sz.x, y0, 0}),
                 t->TransformPoint({x0 + sz.x, y0 + sz.y, 0}), t->TransformPoint({x0, y0 + sz.y, 0})};
    DrawSpriteQuad(ctx, sp.get(), w, c, false, false);
}

// --- tracks ---

void SkeletonAnimation::Awake() {
    MakeBones();
    Initialize();
}

void SkeletonAnimation::Initialize() {
    // Ends whatever is playing, end handlers included, so that this can also serve as a restart.
    ClearTracks();
    if (!initialSkinName.empty()) SetSkin(initialSkinName);
    if (!initialAnimation.empty()) SetAnimation(0, initialAnimation, initialLoop);
}

// From now on Fire calls no handlers.
void SkeletonAnimation::OnDestroy() { quiet_ = true; }

std::string SkeletonAnimation::ShownAnimation() const {
    // Only track 0 decides what is drawn; other tracks just keep time and fire events.
    auto it = tracks_.find(0);
    return it != tracks_.end() && it->second.current ? it->second.current->animation : std::string();
}

float SkeletonAnimation::ShownProgress() const {
    auto it = tracks_.find(0);
    if (it == tracks_.end() || !it->second.current) return 0;
    const TrackEntry& e = *it->second.current;
    // A looping entry has no end to approach, so a fading look stays fully visible.
    if (e.loop) return 0;
    return e.duration > 0 ? std::min(1.0f, e.time / e.duration) : 1.0f;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::Make(int track, const std::string& name, bool loop) {
    if (!data_ || !data_->HasAnimation(name)) {
        Log::Warning("skeleton " + (data_ ? data_->name : std::string("(none)")) + ": no animation \"" + name + "\"");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->animation = name;
    e->track = track;
    e->loop = loop;
    e->duration = data_->Duration(name);
    return e;
}

// The member pointer picks which of the entry's own lists to use. Those handlers run before the
// component's.
void SkeletonAnimation::Fire(const std::shared_ptr<TrackEntry>& e, std::vector<Handler> TrackEntry::*own,
                             std::vector<Handler>& all) {
    if (quiet_) return;
    auto mine = (*e).*own;  // copies: handlers may subscribe more
    auto every = all;
    for (auto& h : mine) h(e.get());
    for (auto& h : every) h(e.get());
}

void SkeletonAnimation::End(std::shared_ptr<TrackEntry> e) {
    // An entry replaced before its start was announced gets no end event either.
    if (e && e->started_) Fire(e, &TrackEntry::onEnd, onEnd);
}

void SkeletonAnimation::Begin(int track, std::shared_ptr<TrackEntry> e) {
    auto old = tracks_[track].current;
    // The new entry is in place before the old one's end handlers run, so they see it as current.
    // The track is looked up again after them because they may change it.
    tracks_[track].current = e;
    End(old);
    // An end handler may already have put another entry on the track.
    if (tracks_[track].current != e) return;
    e->started_ = true;
    Fire(e, &TrackEntry::onStart, onStart);
}

TrackEntry* SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    // Emptied before Begin, so that entries queued by its handlers survive.
    tracks_[track].queue.clear();
    Begin(track, e);
    return e.get();
}

TrackEntry* SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    e->delay = delay;
    Track& t = tracks_[track];
    // On an idle track the entry starts at once and its delay plays no part.
    if (!t.current) Begin(track, e);
    else t.queue.push_back(e);
    return e.get();
}

TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current.get();
}

void SkeletonAnimation::ClearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    auto old = it->second.current;
    // The track is emptied before the end handlers run, so an entry they put on it stays.
    it->second.current.reset();
    it->second.queue.clear();
    End(old);
}

void SkeletonAnimation::ClearTracks() {
    // The ids are collected first because end handlers may add tracks during the loop.
    std::vector<int> ids;
    for (auto& [id, _] : tracks_) ids.push_back(id);
    for (int id : ids) ClearTrack(id);
}

void SkeletonAnimation::Update() {
    // The tracks as they stand now (callbacks may add some), in a buffer kept from frame to frame.
    std::vector<int> ids;
    ids.swap(updateIds_);
    ids.clear();
    for (auto& [id, _] : tracks_) ids.push_back(id);
    for (int id : ids) {
        // A shared copy keeps the entry alive while its handlers replace it or clear the track.
        auto e = tracks_[id].current;
        if (!e) continue;
        e->time += Time::deltaTime() * timeScale * e->timeScale;
        if (e->duration <= 0) {
            // With no duration, an entry completes once, on its first update, even when it loops.
            if (e->completions_ == 0) {
                ++e->completions_;
                Fire(e, &TrackEntry::onComplete, onComplete);
            }
        } else if (e->loop) {
            // Time is never wrapped; the count says which completion comes next. With a duration
            // of 0.5 and a time of 1.2, two have fired and the third is due at 1.5. The loop stops
            // when a handler replaces the entry.
            while (e->time >= e->duration * (e->completions_ + 1) && tracks_[id].current == e) {
                ++e->completions_;
                Fire(e, &TrackEntry::onComplete, onComplete);
            }
        } else if (e->completions_ == 0 && e->time >= e->duration) {
            ++e->completions_;
            Fire(e, &TrackEntry::onComplete, onComplete);
        }
        // The next queued entry takes over at its delay, or when this one completes.
        Track& t = tracks_[id];
        if (t.current != e || t.queue.empty()) continue;
        auto next = t.queue.front();
        // A positive delay counts from the start of the current entry: 0.3 cuts in after 0.3 s
        // even if that entry lasts 2 s. Otherwise the next one waits for a completion, which for a
        // loop is its first round.
        bool due = next->delay > 0 ? e->time >= next->delay : e->completedOnce();
        if (due) {
            t.queue.erase(t.queue.begin());
            Begin(id, next);
        }
    }
    // Hands the buffer back so its capacity is reused next frame.
    updateIds_.swap(ids);
}

// --- armature ---

void Armature::Awake() { MakeBones(); }

void Armature::Play(const std::string& name, int playTimes) {
    if (!data_) {
        Log::Warning("armature on " + gameObject()->name() + " has no data");
        return;
    }
    std::string n = name.empty() ? data_->defaultAnimation : name;
    if (!data_->HasAnimation(n)) {
        Log::Warning("armature " + data_->name + ": no animation \"" + n + "\"");
        return;
    }
    last_ = n;
    // A negative count takes the number stored in the data, and 0 repeats until stopped.
    times_ = playTimes < 0 ? data_->playTimes : playTimes;
    loops_ = 0;
    time_ = 0;
    playing_ = true;
    completed_ = false;
    // The new state is complete by now, so a start handler may itself call Play or Stop.
    auto copy = onStart;
    for (auto& h : copy) h(n);
}

void Armature::Stop() { playing_ = false; }

float Armature::ShownProgress() const {
    if (completed_) return 1;
    if (!playing_ || times_ == 0 || !data_) return 0;
    // Progress spans all plays: three of 0.5 s make 1.5 s, so 0.75 s is half. Endless play reports
    // 0.
    const float d = data_->Duration(last_) * static_cast<float>(times_);
    return d > 0 ? std::min(1.0f, time_ / d) : 1.0f;
}

void Armature::Update() {
    if (!playing_ || !data_) return;
    const float d = data_->Duration(last_);
    time_ += Time::deltaTime() * timeScale;
    // Time runs on across plays, so a long frame can finish several of them here.
    while (playing_ && time_ >= d * (loops_ + 1)) {
        ++loops_;
        // Copied because a handler may call Play and change last_ while the others still need this
        // name.
        std::string n = last_;
        if (times_ > 0 && loops_ >= times_) {
            playing_ = false;
            completed_ = true;
            auto copy = onComplete;
            for (auto& h : copy) h(n);
        } else {
            auto copy = onLoopComplete;
            for (auto& h : copy) h(n);
        }
        // Without a duration the loop condition would stay true for endless play, so one round is
        // counted per update.
        if (d <= 0) break;
    }
}

}  // namespace engine
