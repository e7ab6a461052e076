// Tweens: end values, completion order, sequences, loops, kills and the target's death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/tween.h"

using namespace engine;

namespace {

/// Something with a colour, as sprites and UI images are.
struct Tinted : Component, IColorTarget {
    Color color = Color::White();
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

// Runs tweens on an engine stepped by hand, at 60 frames a second: 0.1 s is 6 frames. Callbacks
// made by Note append "name@frame" to done_, so comparing that one list checks which tweens
// completed, in what order and on which frame.
class TweenTest : public ::testing::Test {
protected:
    Transform* Make(const char* name, Vec3 at = {}) {
        Object* o = CreateObject(name);
        o->transform()->SetPosition(at);
        return o->transform();
    }
    Engine engine_;
    std::vector<std::string> done_;
    // The text is captured by value because the callback runs long after this call returns. The
    // frame number is read when the callback fires, not when it is made.
    std::function<void()> Note(std::string s) {
        return [this, s] { done_.push_back(s + "@" + std::to_string(engine_.frame())); };
    }
};

TEST_F(TweenTest, EndValuesAndCompletionOrder) {
    Transform* a = Make("a", {0, 0, 5});
    Transform* b = Make("b");
    Tween::Move(a, {3, 4, 5}, 0.3f).OnComplete(Note("move"));  // 18 frames
    Tween::Scale(b, 2, 0.1f).SetEase(Ease::Linear).OnComplete(Note("scale"));  // 6 frames
    Tween::Rotate(b, -90, 0.2f).OnComplete(Note("rotate"));
    engine_.Run(3);
    EXPECT_NEAR(b->localScale().x, 1.5f, 1e-4f);  // linear, halfway
    // OutQuad by default: halfway in time is three quarters of the way.
    engine_.Run(6);
    // Frame 9 of 18: 1 - 0.5 * 0.5 = 0.75, so x is 2.25.
    EXPECT_NEAR(a->position().x, 3 * 0.75f, 1e-4f);
    engine_.Run(20);
    // Exact equality: a finished tween must land on its end value, without rounding left over from
    // the steps.
    EXPECT_EQ(a->position(), Vec3(3, 4, 5));
    EXPECT_EQ(b->localScale(), Vec3(2, 2, 2));
    EXPECT_FLOAT_EQ(b->rotation(), -90);
    EXPECT_EQ(done_, (std::vector<std::string>{"scale@6", "rotate@12", "move@18"}));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, EasesStartAtZeroEndAtOneAndKnowTheirNames) {
    struct Case {
        const char* name;
        float at, expect;
    };
    // The expected values follow from the curves: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
    // and InOutBack is symmetric, so it is at 0.5 halfway.
    const Case cases[] = {{"Linear", 0.25f, 0.25f}, {"OutQuad", 0.5f, 0.75f}, {"InQuad", 0.5f, 0.25f},
                          {"InOutQuad", 0.25f, 0.125f}, {"OutBounce", 1, 1}, {"InOutBack", 0.5f, 0.5f}};
    for (const Case& c : cases) {
        Ease e;
        // ASSERT, because e has no value to read unless the name was found.
        ASSERT_TRUE(EaseFromName(c.name, &e)) << c.name;
        EXPECT_EQ(EaseValue(e, 0), 0) << c.name;
        EXPECT_EQ(EaseValue(e, 1), 1) << c.name;
        EXPECT_NEAR(EaseValue(e, c.at), c.expect, 1e-5f) << c.name;
    }
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);   // winds back first
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1);  // overshoots
    Ease e = Ease::Linear;
    EXPECT_FALSE(EaseFromName("Wobbly", &e));
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

// Covers a tween on its own and one inside a sequence. Both targets die at frame 3, and the 60
// frames after that run past the ends at 30 and 12, so a surviving callback would be noted.
TEST_F(TweenTest, KilledWithItsTargetNeverCallsBack) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Tween::Move(a, {1, 0, 0}, 0.5f).OnComplete(Note("move"));
    Sequence s = Tween::NewSequence();
    s.Append(Tween::Scale(b, 2, 0.2f)).AppendCallback(Note("callback"));
    s.OnComplete(Note("sequence"));
    engine_.Run(3);
    Destroy(a->gameObject());
    Destroy(b->gameObject());
    engine_.Run(60);
    EXPECT_TRUE(done_.empty());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, LastStartedWinsOnTheSameProperty) {
    Transform* a = Make("a");
    auto first = Tween::Move(a, {5, 5, 0}, 0.5f).OnComplete(Note("first"));
    engine_.Run(2);
    Tween::Move(a, {-1, 0, 0}, 0.1f).OnComplete(Note("second"));
    // Checked before any step: starting the second move ends the first at once. The list below
    // could not show this, as the first would only have completed at frame 30 and the test stops
    // at 12.
    EXPECT_FALSE(first.IsActive());
    // One axis each: both run.
    Transform* b = Make("b");
    Tween::MoveX(b, 2, 0.1f).OnComplete(Note("x"));
    Tween::MoveY(b, 3, 0.1f).OnComplete(Note("y"));
    Tween::Scale(b, 3, 0.1f);
    engine_.Run(10);
    EXPECT_EQ(a->position(), Vec3(-1, 0, 0));
    EXPECT_EQ(b->position(), Vec3(2, 3, 0));
    // The second move starts at frame 2 and takes 6 frames, hence 8. Callbacks due on the same
    // frame come in the order the tweens were started.
    EXPECT_EQ(done_, (std::vector<std::string>{"second@8", "x@8", "y@8"}));
}

TEST_F(TweenTest, SequenceRunsItsStepsInOrder) {
    Transform* t = Make("toast");
    t->SetLocalScale({0, 0, 0});
    Sequence s = Tween::NewSequence();
    // Join starts together with the scale before it, and the interval waits for the longer of the
    // two. So the scale ends at 0.1 s, the move at 0.2, the interval at 0.3 (frame 18) and the
    // last scale at 0.4 (frame 24).
    s.Append(Tween::Scale(t, 1, 0.1f).SetEase("InBack").OnComplete(Note("grown")))
        .Join(Tween::MoveY(t, 2, 0.2f))
        .AppendInterval(0.1f)
        .AppendCallback(Note("waited"))
        .Append(Tween::Scale(t, 0, 0.1f));
    s.OnComplete(Note("done"));
    EXPECT_NEAR(s.Duration(), 0.4f, 1e-6f);
    engine_.Run(30);
    EXPECT_EQ(done_, (std::vector<std::string>{"grown@6", "waited@18", "done@24"}));
    EXPECT_EQ(t->localScale(), Vec3(0, 0, 0));
    EXPECT_EQ(t->position().y, 2);
}

TEST_F(TweenTest, DelaysLoopsAndKills) {
    Transform* a = Make("a");
    // Each loop takes the full 6 frames: two end at frame 12, back at the start value, and the
    // three restarts below end at 18.
    Tween::MoveX(a, 1, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete(Note("yoyo"));
    Transform* b = Make("b");
    Tween::MoveX(b, 1, 0.1f).SetLoops(3).OnComplete(Note("restart"));
    // The start value is taken when the delay ends.
    Transform* c = Make("c");
    Tween::MoveX(c, 10, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear).OnComplete(Note("delayed"));
    c->SetPosition({8, 0, 0});
    engine_.Run(9);
    EXPECT_NEAR(a->position().x, 0.5f, 1e-4f);  // on its way back
    // Frame 9 is 3 frames past the delay, half of the tween: from 8 towards 10 gives 9. A start
    // value taken at creation would give 5.
    EXPECT_NEAR(c->position().x, 8 + 2 * 0.5f, 1e-4f);
    engine_.Run(20);
    EXPECT_EQ(a->position().x, 0);
    EXPECT_EQ(b->position().x, 1);
    EXPECT_EQ(c->position().x, 10);
    EXPECT_EQ(done_, (std::vector<std::string>{"yoyo@12", "delayed@12", "restart@18"}));

    done_.clear();
    Transform* d = Make("d");
    // Three ways to stop, begun at frame 29: Kill() leaves the value where it is and calls
    // nothing, Kill(true) jumps to the end value and calls back at once, on frame 31, and a tween
    // with -1 loops runs until killed.
    auto stop = Tween::MoveX(d, 5, 1).OnComplete(Note("stop"));
    auto finish = Tween::Scale(d, 4, 1).OnComplete(Note("finish"));
    auto forever = Tween::Rotate(d, 90, 0.1f).SetLoops(-1).OnComplete(Note("forever"));
    engine_.Run(2);
    stop.Kill();
    finish.Kill(true);
    EXPECT_EQ(d->localScale(), Vec3(4, 4, 4));
    // Long enough for the 60-frame move to have reached 5 had it survived, and for the endless one
    // to loop many times without calling back.
    engine_.Run(100);
    EXPECT_TRUE(forever.IsActive());
    forever.Kill();
    EXPECT_LT(d->position().x, 5);
    EXPECT_EQ(done_, (std::vector<std::string>{"finish@31"}));
}

TEST_F(TweenTest, PathsPunchesAndColours) {
    Transform* t = Make("coin");
    // From (0, 0) the path is 2 right and 2 up in 24 frames. Frame 6 is 1 unit along, at x = 1;
    // frame 18 is 3 along, at (2, 1).
    Tween::Path(t, {{2, 0, 0}, {2, 2, 0}}, 0.4f).SetEase(Ease::Linear);  // 4 long, even speed
    engine_.Run(6);
    EXPECT_NEAR(t->position().x, 1, 1e-4f);
    engine_.Run(12);
    EXPECT_NEAR(t->position().x, 2, 1e-4f);
    EXPECT_NEAR(t->position().y, 1, 1e-4f);
    engine_.Run(6);
    EXPECT_EQ(t->position(), Vec3(2, 2, 0));

    Transform* c = Make("curved");
    Tween::Path(c, {{1, 1, 0}, {2, 0, 0}}, 0.5f, PathType::CatmullRom).SetEase(Ease::Linear);
    float top = 0;
    for (int i = 0; i < 30; ++i) {
        engine_.Step();
        // Keeps the highest point seen. Frames only sample the curve and may miss its peak, hence
        // the tolerance.
        top = std::max(top, c->position().y);
    }
    EXPECT_NEAR(top, 1, 0.05f);  // passes through the middle point
    EXPECT_EQ(c->position(), Vec3(2, 0, 0));

    Transform* p = Make("icon");
    Tween::PunchScale(p, {0.7f, 0.7f, 0.7f}, 0.5f, 3, 0.35f);
    float biggest = 1, smallest = 1;
    for (int i = 0; i < 30; ++i) {
        engine_.Step();
        biggest = std::max(biggest, p->localScale().x);
        smallest = std::min(smallest, p->localScale().x);
    }
    EXPECT_GT(biggest, 1.3f);
    EXPECT_LT(smallest, 1);
    // The last argument limits the swing below the resting scale: 0.7 * 0.35 = 0.245, so x stays
    // above 0.755.
    EXPECT_GT(smallest, 1 - 0.7f * 0.35f);
    EXPECT_EQ(p->localScale(), Vec3(1, 1, 1));

    Object* o = CreateObject("sprite");
    auto* tint = o->AddComponent<Tinted>();
    tint->color = Color(1, 0, 0, 1);
    Tween::Fade(o, 0, 0.1f).OnComplete(Note("faded"));
    Tween::ColorTo(tint, Color(0, 0, 1, 1), 0.2f);  // colour takes over the fade: one property
    // 12 frames complete the colour change and would have been enough for the 6-frame fade to call
    // back.
    engine_.Run(12);
    EXPECT_EQ(tint->color, Color(0, 0, 1, 1));
    EXPECT_TRUE(std::none_of(done_.begin(), done_.end(), [](auto& s) { return s.rfind("faded", 0) == 0; }));
    EXPECT_FALSE(Tween::Fade(CreateObject("plain"), 0, 1));  // nothing to fade
}

}  // namespace
