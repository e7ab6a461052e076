/*
 * Changes values over time: position, scale, rotation, colour or whatever a getter and a setter
 * reach. A maker fills a TweenNode and gives it to the Runner, and the caller gets a handle for
 * setting ease, delay, loops and completion on that node. On an update the Runner adds the frame
 * time to its root nodes and calls Seek, which turns elapsed time into a loop and a fraction,
 * eases it and applies it. A sequence takes tweens over as nested nodes and seeks them on its own
 * timeline. Makers need a live TweenSystem, which publishes the Runner through g_runner.
 */
#include "engine/tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine {

namespace {
constexpr float kEps = 1e-5f;  // frame sums of 1/60 land a hair short of round durations

// Properties a tween writes, for "the last started wins".
enum Channel : uint32_t { kPosX = 1, kPosY = 2, kPosZ = 4, kPos = 7, kScale = 8, kRotation = 16, kColor = 32 };

// Exact at the end: a tween must land on its end value.
float Lerp(float a, float b, float t) { return t == 1 ? b : a + (b - a) * t; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return t == 1 ? b : a + (b - a) * t; }
// Back and elastic eases give fractions outside 0..1, hence the clamp: from 0.5 to 1 at 1.1 would
// otherwise reach 1.05.
Color Lerp(Color a, Color b, float t) {
    auto c = [&](float x, float y) { return std::clamp(x + (y - x) * t, 0.0f, 1.0f); };
    return {c(a.r, b.r), c(a.g, b.g), c(a.b, b.b), c(a.a, b.a)};
}

// Four pieces of one parabola, each shifted to its own centre and lifted so that neighbours meet
// at 1. The first reaches 1 at t = 1 / 2.75, since 7.5625 is 2.75 squared; the others dip to 0.75,
// 0.9375 and 0.984375.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

// Maps linear progress to eased progress. Both ends are pinned because some formulas miss them:
// InExpo would give 2^-10, about 0.001, at t = 0. In between the result may leave 0..1: InBack at
// 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25, about -0.088, so whatever consumes it must cope with
// overshoot.
float EaseValue(Ease e, float t) {
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    constexpr float e3 = 2 * kPi / 3, e45 = 2 * kPi / 4.5f;
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return std::pow(t, 4.0f);
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * e3);
        case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * e3) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * e45)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * e45)) / 2 + 1;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

// Needs the exact name, case included. An unknown one returns false and leaves *ease unwritten, so
// test the result before reading it.
bool EaseFromName(const std::string& name, Ease* ease) {
    static const std::unordered_map<std::string, Ease> names = {
        {"Linear", Ease::Linear},         {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc},   {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    };
    auto it = names.find(name);
    if (it == names.end()) return false;
    *ease = it->second;
    return true;
}

// --- nodes ---

struct TweenNode {
    float delay = 0, duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::function<void()> onComplete;
    std::vector<std::shared_ptr<LifeToken>> targets;  // any gone: killed silently
    Id targetId = 0;
    uint32_t channels = 0;
    // started is not set back, so start values are taken once and reused by later loops and
    // rewinds. nested means a sequence drives the node and the runner lets go of it.
    // completeCalled is cleared by the sequence at each new loop.
    bool started = false, finished = false, killed = false, nested = false, completeCalled = false;
    float elapsed = 0;

    virtual ~TweenNode() = default;
    /// Takes the start values.
    virtual void Begin() {}
    /// Writes the value at the eased fraction.
    virtual void Apply(float) {}
    virtual bool TargetsAlive() const {
        for (auto& t : targets)
            if (!t->alive) return false;
        return true;
    }
    int LoopCount() const { return loops < 0 ? INT_MAX : std::max(loops, 1); }
    /// Delay plus every loop (one loop when looping for ever).
    float Span() const { return delay + duration * (loops < 0 ? 1 : std::max(loops, 1)); }
    bool Done(float t) const { return loops >= 0 && t >= Span() - kEps; }

    /// Shows the state `t` seconds after the node began (delay included).
    virtual void Seek(float t) {
        if (t < delay) return;
        // Start values are taken at the first Seek past the delay, not at creation, so a later
        // tween in a sequence starts from where the earlier ones left the object.
        if (!started) {
            started = true;
            Begin();
        }
        const float local = t - delay;
        const int n = LoopCount();
        int k;
        float pos;
        // A zero duration cannot be divided by, so it jumps to the end of the last loop; with two
        // Yoyo loops that is the start value.
        if (duration <= 0) {
            k = loops < 0 ? 0 : n - 1;
            pos = 1;
        } else {
            // For duration 0.5 and 3 loops, local 0.6 gives k = 1 and pos = 0.2, which Yoyo turns
            // into 0.8. At local 1.5 k becomes 3, past the last loop, and is pulled back to loop 2
            // at pos 1.
            k = static_cast<int>(std::floor((local + kEps) / duration));
            pos = (local - k * duration) / duration;
            if (k >= n) {
                k = n - 1;
                pos = 1;
            }
        }
        pos = std::clamp(pos, 0.0f, 1.0f);
        if (loopType == LoopType::Yoyo && (k % 2) == 1) pos = 1 - pos;
        Apply(EaseValue(ease, pos));
    }
    // The flag is set before the call, so a callback that leads back here does not run onComplete
    // a second time.
    void CallComplete() {
        if (completeCalled) return;
        completeCalled = true;
        if (onComplete) {
            auto fn = onComplete;  // the action may drop the last handle to this node
            fn();
        }
    }
};

template <class T>
struct ValueTween : TweenNode {
    std::function<T()> get;
    std::function<void(T)> set;
    T from{}, to{};
    void Begin() override { from = get(); }
    void Apply(float e) override { set(Lerp(from, to, e)); }
};

// A timeline of tweens and callbacks that is itself a node, so delay and loops work on it as on a
// single tween. It overrides Seek and drives its children directly, so an ease set on the sequence
// has no effect.
struct SequenceNode : TweenNode {
    struct Item {
        float at = 0;
        std::shared_ptr<TweenNode> tween;  // or a callback
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items;
    float lastStart = 0;
    // Loop now playing; -1 before the first Seek, so that loop 0 also goes through the flag reset.
    int loop = -1;

    // One child losing its target stops the entire sequence, even if that child has already
    // played.
    bool TargetsAlive() const override {
        for (const Item& it : items)
            if (it.tween && !it.tween->TargetsAlive()) return false;
        return true;
    }

    /// Plays one loop at time `pt` of the timeline; callbacks only fire going forward.
    void PlayAt(float pt, bool forward) {
        for (Item& it : items) {
            if (killed) return;
            if (it.callback) {
                if (forward && !it.fired && pt >= it.at - kEps) {
                    it.fired = true;
                    auto fn = it.callback;
                    fn();
                }
                continue;
            }
            TweenNode& tw = *it.tween;
            if (tw.killed) continue;
            const float ct = pt - it.at;
            // Seeking a tween before its turn would make it take its start value before the tweens
            // ahead of it have moved the object.
            if (ct < 0 && !tw.started) continue;
            // Going forward, tweens past their end are still written each frame at their end
            // value; if two drive the same property, the one later in items is written last and
            // shows.
            tw.Seek(std::max(ct, 0.0f));
            if (forward && !it.fired && tw.Done(ct)) {
                it.fired = true;
                tw.CallComplete();
            }
        }
    }

    void Seek(float t) override {
        if (t < delay) return;
        started = true;
        const float local = t - delay;
        const int n = LoopCount();
        int k = 0;
        float pt = duration;
        if (duration > 0) {
            k = static_cast<int>(std::floor((local + kEps) / duration));
            pt = local - k * duration;
            // The end of the last loop belongs to that loop: with duration 2 and 3 loops, local 6
            // gives k = 3, corrected to k = 2 and pt = 2.
            if (k >= n || (k > 0 && pt < kEps && Done(t))) {
                k = std::min(k, n) - 1;
                pt = duration;
            }
        }
        // Loops are passed one by one, so a long frame that jumps from loop 0 to loop 2 still
        // plays loop 1 and its callbacks.
        while (loop < k && !killed) {
            if (loop >= 0) {
                // Finish the loop we leave, then rewind for a restart.
                const bool fwd = !(loopType == LoopType::Yoyo && loop % 2 == 1);
                PlayAt(fwd ? duration : 0, fwd);
                // Rewinds last to first, so where two children share a property the earliest one's
                // start value is written last and stays. The seek goes to the child's delay, since
                // an earlier time would return without writing.
                if (loopType == LoopType::Restart)
                    for (auto it = items.rbegin(); it != items.rend(); ++it)
                        if (it->tween && it->tween->started) it->tween->Seek(it->tween->delay);
            }
            ++loop;
            for (Item& it : items) {
                it.fired = false;
                if (it.tween) it.tween->completeCalled = false;
            }
        }
        // In a Yoyo's odd loops the timeline runs backwards: with duration 2, pt 0.5 shows time
        // 1.5.
        const bool fwd = !(loopType == LoopType::Yoyo && k % 2 == 1);
        PlayAt(fwd ? pt : duration - pt, fwd);
    }
};

// --- the runner ---

struct Runner {
    std::vector<std::shared_ptr<TweenNode>> nodes;

    void Add(const std::shared_ptr<TweenNode>& node) {
        // Channels are bits: MoveX (1) and MoveY (2) on one object run side by side, while Move
        // (7) overlaps and ends both. This happens at creation, so a new tween with a delay stops
        // the old one at once, without its onComplete.
        if (node->channels)
            for (auto& n : nodes)
                if (!n->nested && !n->killed && n->targetId == node->targetId && (n->channels & node->channels))
                    n->killed = true;  // the last started wins
        nodes.push_back(node);
    }

    void Update(float dt) {
        const size_t count = nodes.size();  // tweens made by callbacks start next frame
        for (size_t i = 0; i < count; ++i) {
            // A copy of the pointer, because a callback may add a tween and make the vector
            // reallocate.
            std::shared_ptr<TweenNode> n = nodes[i];
            if (n->killed || n->finished || n->nested) continue;
            if (!n->TargetsAlive()) {
                n->killed = true;
                continue;
            }
            n->elapsed += dt;
            n->Seek(n->elapsed);
            if (n->killed) continue;
            if (n->Done(n->elapsed)) {
                // Set before the callback, so that inside it IsActive is false and Kill does
                // nothing.
                n->finished = true;
                n->CallComplete();
            }
        }
        std::erase_if(nodes, [](const std::shared_ptr<TweenNode>& n) { return n->killed || n->finished || n->nested; });
    }
};

namespace {
Runner* g_runner = nullptr;

// With no runner the handle is empty; its setters test node_ and do nothing, so a chain of calls
// still goes through.
TweenHandle Start(std::shared_ptr<TweenNode> node) {
    if (!g_runner) {
        Log::Error("tween made with no engine running");
        return {};
    }
    g_runner->Add(node);
    return TweenHandle(std::move(node));
}

// Shared by the makers that need just a getter and a setter. An owner's life token ends the tween
// when the owner goes; without an owner the caller must see that what get and set capture outlives
// the tween.
template <class T>
TweenHandle Value(std::function<T()> get, std::function<void(T)> set, T to, float duration, const Entity* owner,
                  uint32_t channels) {
    auto n = std::make_shared<ValueTween<T>>();
    n->get = std::move(get);
    n->set = std::move(set);
    n->to = to;
    n->duration = duration;
    if (owner) {
        n->targets.push_back(owner->life());
        n->targetId = owner->id();
    }
    n->channels = channels;
    return Start(std::move(n));
}

IColorTarget* ColorTargetOf(Component* c) {
    auto* t = dynamic_cast<IColorTarget*>(c);
    if (!t) Log::Error("fade or colour tween on a component without a colour");
    return t;
}

Component* FirstColorComponent(Object* o) {
    if (!o) return nullptr;
    for (auto& c : o->components())
        if (dynamic_cast<IColorTarget*>(c.get()) && !c->destroying()) return c.get();
    Log::Error("fade or colour tween on " + o->name() + ", which has nothing to colour");
    return nullptr;
}
}  // namespace

// --- handles ---

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (node_) node_->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetEase(const std::string& name) {
    Ease e;
    if (EaseFromName(name, &e)) return SetEase(e);
    Log::Error("unknown ease \"" + name + "\"");
    return *this;
}

// Negative delays count as none. Set delay and loops before handing the tween to a sequence:
// Append and Join read its Span once, and later changes do not move the items after it.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (node_) node_->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (node_) {
        node_->loops = loops;
        node_->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
    if (node_) node_->onComplete = std::move(action);
    return *this;
}

// Without complete the value stays where it is and onComplete is not called. With it the tween
// jumps to Span, taking its start values first if it had not begun, and then reports completion.
void TweenHandle::Kill(bool complete) {
    if (!node_ || node_->killed || node_->finished) return;
    if (complete && node_->TargetsAlive()) {
        node_->Seek(node_->Span());
        node_->finished = true;
        node_->CallComplete();
    }
    node_->killed = true;
}

bool TweenHandle::IsActive() const { return node_ && !node_->killed && !node_->finished; }
float TweenHandle::Duration() const { return node_ ? node_->duration : 0; }

// Places the tween at the current end. With 2 seconds built, a tween of 1 second starts at 2,
// lastStart becomes 2 and duration 3; a Join of 1.5 seconds then also starts at 2 and stretches
// duration to 3.5.
Sequence& Sequence::Append(const TweenHandle& tween) {
    if (!node_ || !tween.node_) return *this;
    auto* s = static_cast<SequenceNode*>(node_.get());
    tween.node_->nested = true;
    s->lastStart = s->duration;
    s->items.push_back({s->duration, tween.node_, nullptr});
    s->duration += tween.node_->Span();
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (!node_ || !tween.node_) return *this;
    auto* s = static_cast<SequenceNode*>(node_.get());
    tween.node_->nested = true;
    s->items.push_back({s->lastStart, tween.node_, nullptr});
    s->duration = std::max(s->duration, s->lastStart + tween.node_->Span());
    return *this;
}

// Moves the end but not lastStart, so a Join after an interval still lines up with the tween
// before it.
Sequence& Sequence::AppendInterval(float seconds) {
    if (node_) node_->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (!node_) return *this;
    auto* s = static_cast<SequenceNode*>(node_.get());
    s->items.push_back({s->duration, nullptr, std::move(callback)});
    return *this;
}

// --- makers ---

TweenHandle Tween::Move(Transform* t, Vec3 to, float duration) {
    return Value<Vec3>([t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, duration,
                       t->gameObject(), kPos);
}

TweenHandle Tween::LocalMove(Transform* t, Vec3 to, float duration) {
    return Value<Vec3>([t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration,
                       t->gameObject(), kPos);
}

TweenHandle Tween::MoveX(Transform* t, float x, float duration) {
    return Value<float>([t] { return t->position().x; },
                        [t](float v) {
                            // Reads the full position on each step, so y and z written meanwhile
                            // by other tweens are kept.
                            Vec3 p = t->position();
                            p.x = v;
                            t->SetPosition(p);
                        },
                        x, duration, t->gameObject(), kPosX);
}

TweenHandle Tween::MoveY(Transform* t, float y, float duration) {
    return Value<float>([t] { return t->position().y; },
                        [t](float v) {
                            Vec3 p = t->position();
                            p.y = v;
                            t->SetPosition(p);
                        },
                        y, duration, t->gameObject(), kPosY);
}

TweenHandle Tween::Scale(Transform* t, Vec3 to, float duration) {
    return Value<Vec3>([t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to, duration,
                       t->gameObject(), kScale);
}

TweenHandle Tween::Rotate(Transform* t, float degrees, float duration) {
    struct Node : TweenNode {
        Transform* t;
        float from = 0, to = 0;
        void Begin() override {
            from = t->rotation();
            to = from + mathf::DeltaAngle(from, to);
        }
        void Apply(float e) override { t->SetRotation(Lerp(from, to, e)); }
    };
    auto n = std::make_shared<Node>();
    n->t = t;
    n->to = degrees;
    n->duration = duration;
    n->targets.push_back(t->gameObject()->life());
    n->targetId = t->gameObject()->id();
    n->channels = kRotation;
    return Start(std::move(n));
}

TweenHandle Tween::Path(Transform* t, std::vector<Vec3> waypoints, float duration, PathType type, int resolution) {
    struct Node : TweenNode {
        Transform* t;
        std::vector<Vec3> waypoints, samples;
        std::vector<float> lengths;  // along the samples
        PathType type;
        int resolution;
        void Begin() override {
            // The path starts where the object is when the tween begins; with no waypoints it has
            // just that point and the object stays there.
            std::vector<Vec3> p{t->position()};
            p.insert(p.end(), waypoints.begin(), waypoints.end());
            samples.clear();
            samples.push_back(p[0]);
            const int n = static_cast<int>(p.size());
            for (int i = 0; i + 1 < n; ++i) {
                if (type == PathType::Linear) {
                    samples.push_back(p[i + 1]);
                    continue;
                }
                // Neighbours are clamped at both ends, so the outer points serve twice. The
                // formula is a uniform Catmull-Rom spline: at u = 1 its terms reduce to p2, so the
                // curve runs through each waypoint.
                const Vec3 p0 = p[std::max(i - 1, 0)], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, n - 1)];
                for (int s = 1; s <= resolution; ++s) {
                    const float u = static_cast<float>(s) / resolution, u2 = u * u, u3 = u2 * u;
                    samples.push_back((p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
                                       (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
                                      0.5f);
                }
            }
            lengths.assign(1, 0);
            for (size_t i = 1; i < samples.size(); ++i)
                lengths.push_back(lengths.back() + Vec3::Distance(samples[i - 1], samples[i]));
        }
        void Apply(float e) override {
            const float want = lengths.back() * e;
            // Moving by distance keeps the speed independent of waypoint spacing. With lengths 0,
            // 2, 6 and e = 0.5, want is 3, i is 2 and the object stands a quarter of the way from
            // sample 1 to 2.
            size_t i = std::upper_bound(lengths.begin(), lengths.end(), want) - lengths.begin();
            if (i >= samples.size()) {
                t->SetPosition(samples.back());
                return;
            }
            // A negative fraction, as from InBack, finds index 0; using the first segment lets the
            // object back up behind the start.
            if (i == 0) i = 1;
            const float seg = lengths[i] - lengths[i - 1];
            t->SetPosition(Lerp(samples[i - 1], samples[i], seg > 0 ? (want - lengths[i - 1]) / seg : 1));
        }
    };
    auto n = std::make_shared<Node>();
    n->t = t;
    n->waypoints = std::move(waypoints);
    n->type = type;
    // At least one, since Begin divides by it; one gives straight pieces between waypoints.
    n->resolution = std::max(1, resolution);
    n->duration = duration;
    n->targets.push_back(t->gameObject()->life());
    n->targetId = t->gameObject()->id();
    n->channels = kPos;
    return Start(std::move(n));
}

TweenHandle Tween::PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    struct Node : TweenNode {
        Transform* t;
        Vec3 from, punch;
        int vibrato;
        float elasticity;
        void Begin() override { from = t->localScale(); }
        // Swings through vibrato half waves that shrink to nothing at e = 1, where the scale is
        // `from` again. With vibrato 4, elasticity 0.5 and e = 0.375 the sine is -1, halved to
        // -0.5 and scaled by 0.625, giving from - 0.3125 * punch.
        void Apply(float e) override {
            float swing = std::sin(e * vibrato * kPi);
            if (swing < 0) swing *= elasticity;
            t->SetLocalScale(from + punch * (swing * (1 - e)));
        }
    };
    auto n = std::make_shared<Node>();
    n->t = t;
    n->punch = punch;
    n->vibrato = std::max(1, vibrato);
    n->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    n->duration = duration;
    // The swing carries its own fade-out, so progress runs evenly here instead of by the default
    // ease.
    n->ease = Ease::Linear;
    n->targets.push_back(t->gameObject()->life());
    n->targetId = t->gameObject()->id();
    n->channels = kScale;
    return Start(std::move(n));
}

// The component, not its object, is the owner, so fades on two components of one object do not
// replace each other. ColorTo shares kColor and does replace a fade of the same component.
TweenHandle Tween::Fade(Component* target, float alpha, float duration) {
    IColorTarget* c = target ? ColorTargetOf(target) : nullptr;
    if (!c) return {};
    return Value<float>([c] { return c->GetColor().a; },
                        [c](float a) {
                            Color col = c->GetColor();
                            col.a = std::clamp(a, 0.0f, 1.0f);
                            c->SetColor(col);
                        },
                        alpha, duration, target, kColor);
}

TweenHandle Tween::Fade(Object* target, float alpha, float duration) {
    Component* c = FirstColorComponent(target);
    return c ? Fade(c, alpha, duration) : TweenHandle();
}

TweenHandle Tween::ColorTo(Component* target, Color to, float duration) {
    IColorTarget* c = target ? ColorTargetOf(target) : nullptr;
    if (!c) return {};
    return Value<Color>([c] { return c->GetColor(); }, [c](Color v) { c->SetColor(v); }, to, duration, target, kColor);
}

TweenHandle Tween::ColorTo(Object* target, Color to, float duration) {
    Component* c = FirstColorComponent(target);
    return c ? ColorTo(c, to, duration) : TweenHandle();
}

// No channel is given, so starting a second tween on the same value does not stop the first.
TweenHandle Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                      const Entity* owner) {
    return Value<float>(std::move(get), std::move(set), to, duration, owner, 0);
}

TweenHandle Tween::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
                      const Entity* owner) {
    return Value<Vec3>(std::move(get), std::move(set), to, duration, owner, 0);
}

TweenHandle Tween::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
                      const Entity* owner) {
    return Value<Color>(std::move(get), std::move(set), to, duration, owner, 0);
}

// The sequence is live at once and must be filled before the runner next steps it: an empty one
// has Span 0, so it would finish there and tweens appended later would not play.
Sequence Tween::NewSequence() {
    auto n = std::make_shared<SequenceNode>();
    if (!g_runner) {
        Log::Error("tween made with no engine running");
        return {};
    }
    g_runner->Add(n);
    return Sequence(std::move(n));
}

int Tween::ActiveCount() {
    if (!g_runner) return 0;
    int n = 0;
    for (auto& node : g_runner->nodes)
        if (!node->killed && !node->finished && !node->nested) ++n;
    return n;
}

// --- system ---

TweenSystem::TweenSystem() : runner_(std::make_unique<Runner>()) { g_runner = runner_.get(); }
TweenSystem::~TweenSystem() {
    // Leaves the pointer alone if a newer system has already put its own runner there.
    if (g_runner == runner_.get()) g_runner = nullptr;
}
void TweenSystem::AfterUpdate() {
    if (g_runner) g_runner->Update(Time::deltaTime());
}

}  // namespace engine
