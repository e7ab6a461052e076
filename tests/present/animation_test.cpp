/*
 * Plays skeletons, armatures, property clips, animator states and particles in an engine that is
 * stepped frame by frame, then checks the events fired and the state left behind. Each test
 * registers its handlers or attaches its listener first, starts a play, and runs a frame count
 * chosen to land just before or just after a moment of interest. The counts rest on 60 frames to a
 * second, so a change of frame step would move the expected results. Event order matters as much
 * as event count, so the names are collected into vectors and compared whole.
 */
#include "engine/animation.h"
#include "engine/animator.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "fixture.h"

using namespace engine;
using present_test::EngineTest;

namespace {
// Shows both forms an animation entry can take: a bare number is the duration in seconds, while an
// object carries the duration with further settings. The order of the entries matters too, as
// AnimationNames is expected to return it unsorted.
const char* kBomb = R"({
  "animations": { "idle": 1.0, "boom": { "duration": 0.5, "sprite": "Sprites/boom" } },
  "skins": ["blue", "red"],
  "bones": { "hand_21": [0.3, 0.5] },
  "defaultAnimation": "idle",
  "playTimes": 2
})";

// Collects events as text such as "end idle". A handler made by Rec keeps a pointer to the Log it
// came from, so a copy of the Log would not receive the lines.
struct Log {
    std::vector<std::string> lines;
    TrackEntry::Handler Rec(const std::string& what) {
        return [this, what](TrackEntry* e) { lines.push_back(what + " " + e->animation); };
    }
};
}  // namespace

TEST_F(EngineTest, SkeletonEntryReplacedOnItsTrackFiresItsEnd) {
    Write("Skeletons/bomb.json", kBomb);
    Object* o = CreateObject("Bomb");
    auto* sk = o->AddComponent<SkeletonAnimation>();
    ASSERT_TRUE(sk->SetSkeleton("bomb"));
    Log log;
    // The handlers go in before the first SetAnimation because the start event fires inside that
    // call and would otherwise be missed.
    sk->onStart.push_back(log.Rec("start"));
    sk->onEnd.push_back(log.Rec("end"));
    sk->onComplete.push_back(log.Rec("complete"));

    TrackEntry* idle = sk->SetAnimation(0, "idle", true);
    ASSERT_NE(idle, nullptr);
    int ownEnds = 0;
    // An entry has its own handler list besides the component's; this one must run once, when the
    // entry is replaced.
    idle->onEnd.push_back([&](TrackEntry*) { ++ownEnds; });
    eng().Run(130);  // a little over two loops of 1 s
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start idle", "complete idle", "complete idle"}));

    log.lines.clear();
    sk->SetAnimation(0, "boom", false);
    // No frame runs between SetAnimation and these checks, so both events fire within the call,
    // the old entry's end ahead of the new one's start.
    EXPECT_EQ(ownEnds, 1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"end idle", "start boom"}));

    log.lines.clear();
    sk->timeScale = 4;  // 0.5 s now takes 0.125 s
    // 8 frames are 0.133 s, which at four times the speed is 0.533 s of animation, just past the
    // 0.5 s of "boom".
    eng().Run(8);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"complete boom"}));
    eng().Run(60);
    EXPECT_EQ(log.lines.size(), 1u) << "a finished entry stays on its track without more events";
    // Completing and ending are separate events: a play that has run out gets its end only when
    // the track is cleared or taken over.
    sk->ClearTrack(0);
    EXPECT_EQ(log.lines.back(), "end boom");

    EXPECT_EQ(sk->AnimationNames(), (std::vector<std::string>{"idle", "boom"}));
    EXPECT_TRUE(sk->SetSkin("red"));
    EXPECT_FALSE(sk->SetSkin("green"));
    // An unknown name gives null instead of an entry, so callers have to check before using the
    // result.
    EXPECT_EQ(sk->SetAnimation(0, "nope", false), nullptr);
    EXPECT_NE(o->Find("hand_21"), nullptr) << "bones are child objects";
}

TEST_F(EngineTest, SkeletonQueuedEntryFollowsWhenTheCurrentCompletes) {
    Write("Skeletons/bomb.json", kBomb);
    auto* sk = CreateObject("Bomb")->AddComponent<SkeletonAnimation>();
    sk->SetSkeleton("bomb");
    Log log;
    sk->onStart.push_back(log.Rec("start"));
    sk->onEnd.push_back(log.Rec("end"));
    sk->SetAnimation(0, "boom", false);
    sk->AddAnimation(0, "idle", true, 0);
    // "boom" lasts 0.5 s, or 30 frames. After 29 it must still be current, and after 31 the queued
    // "idle" must have taken over.
    eng().Run(29);
    EXPECT_EQ(sk->GetCurrent(0)->animation, "boom");
    eng().Run(2);
    EXPECT_EQ(sk->GetCurrent(0)->animation, "idle");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start boom", "end boom", "start idle"}));
}

TEST_F(EngineTest, ArmaturePlaysByNameAndTimes) {
    Write("Skeletons/bomb.json", kBomb);
    Object* o = CreateObject("People");
    auto* arm = o->AddComponent<Armature>();
    arm->SetSkeleton("bomb");
    std::vector<std::string> done;
    arm->onComplete.push_back([&](const std::string& a) { done.push_back(a); });

    struct Case {
        std::string name;
        int times;
        int frames;
        bool playing, completed;
    };
    const Case cases[] = {
        {"boom", 1, 31, false, true},   // once: 0.5 s
        {"boom", 3, 61, true, false},   // three times take 1.5 s
        {"", -1, 121, false, true},     // the default animation, the data's 2 times
        {"idle", 0, 600, true, false},  // forever
    };
    // The cases share one armature, so each Play takes over from the one before. The second case
    // is cut off after 61 of its 90 frames and must not count as completed.
    for (const Case& c : cases) {
        arm->Play(c.name, c.times);
        eng().Run(c.frames);
        EXPECT_EQ(arm->isPlaying(), c.playing) << c.name << " x" << c.times;
        EXPECT_EQ(arm->isCompleted(), c.completed) << c.name << " x" << c.times;
    }
    EXPECT_EQ(arm->lastAnimationName(), "idle");
    // One line per finished play, not per loop: "idle" ran twice in the third case but is listed
    // once, and the interrupted "boom" adds nothing.
    EXPECT_EQ(done, (std::vector<std::string>{"boom", "idle"}));
}

namespace {
// Offers two methods under the names the clip's events use. They are registered in Awake, so they
// can be looked up by the time the clip plays.
struct Listener : Component {
    std::vector<std::string> calls;
    void Awake() override {
        RegisterMethod("Hit", [this] { calls.push_back("Hit"); });
        RegisterMethod("Stop", [this] { calls.push_back("Stop"); });
    }
};
}  // namespace

TEST_F(EngineTest, AnimationClipsMovePropertiesAndCallMethodsByName) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Pop";
    clip->length = 0.5f;
    // The first argument picks the target: the scale is checked on the ball itself and the alpha
    // on its child called "chi".
    clip->AddCurve("", AnimProperty::ScaleX, {{0, 1}, {0.5f, 2}})
        .AddCurve("chi", AnimProperty::Alpha, {{0, 1}, {0.5f, 0}})
        .AddEvent(0.25f, "Hit")
        .AddEvent(0.5f, "Stop");
    Object* o = CreateObject("Ball");
    Object* chi = CreateObject("chi", o->transform());
    auto* face = chi->AddComponent<SpriteRenderer>();
    auto* listener = o->AddComponent<Listener>();
    auto* anim = o->AddComponent<Animation>();
    // Automatic play is off so that time starts at the Play call below and 15 frames mean exactly
    // 0.25 s.
    anim->playAutomatically = false;
    anim->clips.push_back(clip);
    ASSERT_TRUE(anim->Play("Pop"));
    eng().Run(15);  // 0.25 s
    // Half way through, scale is 1 + 0.5 * (2 - 1) = 1.5 and alpha is 0.5. One frame changes
    // either by about 0.033, so the tolerance of 0.02 also catches a play that is a frame off.
    EXPECT_NEAR(o->transform()->localScale().x, 1.5f, 0.02f);
    EXPECT_NEAR(face->color().a, 0.5f, 0.02f);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Hit"}));
    // Runs well past the end: the last key's value must hold, and an event placed exactly at the
    // clip's length must still fire.
    eng().Run(30);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 2);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Hit", "Stop"}));

    // Backwards from the end: events fire again in reverse order.
    listener->calls.clear();
    anim->SetSpeed("Pop", -1);
    // A clip running backwards needs time left to run down, so it is put at its end first. Play
    // must keep that position and not rewind to 0.
    anim->SetTime("Pop", anim->Length("Pop"));
    anim->Play("Pop");
    eng().Run(40);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 1);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Stop", "Hit"}));
}

TEST_F(EngineTest, AnimatorTakesTransitionsOnParameters) {
    auto enter = std::make_shared<AnimationClip>();
    enter->name = "Enter";
    enter->length = 0.1f;
    auto ctl = std::make_shared<AnimatorController>();
    // A state may have no clip, as "Idle" and "Shown" do. The second transition has no conditions,
    // and its final true makes it wait for the clip of "Enter" to finish.
    ctl->states = {{"Idle", nullptr, 1}, {"Enter", enter, 1}, {"Shown", nullptr, 1}};
    ctl->defaultState = "Idle";
    ctl->transitions = {{"Idle", "Enter", {{AnimatorController::Condition::IsTrue, "Enter", 0}}, false},
                        {"Enter", "Shown", {}, true}};
    auto* a = CreateObject("Menu")->AddComponent<Animator>();
    a->controller = ctl;
    // The parameter has not been set yet, and an unset bool must not satisfy the IsTrue condition.
    eng().Run(3);
    EXPECT_EQ(a->currentState(), "Idle");
    a->SetBool("Enter", true);
    eng().Step();
    EXPECT_EQ(a->currentState(), "Enter");
    // The clip lasts 0.1 s, or 6 frames, so 7 more frames carry the animator over the transition.
    eng().Run(7);
    EXPECT_EQ(a->currentState(), "Shown") << "left once its clip finished";
}

TEST_F(EngineTest, ParticlesRespectMaxAndStop) {
    auto* ps = CreateObject("Sparks")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 600;
    ps->maxParticles = 25;
    ps->startLifetime = 0.5f;
    // 10 frames at 600 a second would emit 100 particles, and none is old enough to die yet, so
    // the count of 25 comes from the cap alone.
    eng().Run(10);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 25);
    ps->Stop();
    // 40 frames are 0.67 s, longer than the 0.5 s lifetime, so even a particle born just before
    // Stop has run out.
    eng().Run(40);
    EXPECT_EQ(ps->particleCount(), 0) << "the living ones run out";
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    eng().Step();
    EXPECT_GT(ps->particleCount(), 0);
}
