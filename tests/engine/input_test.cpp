// Input sampling: press/held/release per frame, touches with phases, keys, read in FixedUpdate.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"

using namespace engine;

namespace {

// The fields run down, held, up, and the braces below fill them in that order. The defaulted
// comparison lets one EXPECT_EQ check all three flags at once.
struct State {
    bool down, held, up;
    bool operator==(const State&) const = default;
};
State Pointer() { return {Input::GetMouseButtonDown(), Input::GetMouseButton(), Input::GetMouseButtonUp()}; }
State KeyState(Key k) { return {Input::GetKeyDown(k), Input::GetKey(k), Input::GetKeyUp(k)}; }

/// What the physics step of each frame sees of the pointer.
struct FixedReader : Component {
    // One entry per FixedUpdate, oldest first, so an index stands for a physics step.
    std::vector<State> seen;
    void FixedUpdate() override { seen.push_back(Pointer()); }
};

class InputTest : public ::testing::Test {
protected:
    Engine engine_;
};

TEST_F(InputTest, PressAndReleaseInOneFrameShowOverTwoFrames) {
    auto* r = CreateObject("reader")->AddComponent<FixedReader>();
    // An idle step before any input makes seen[0] the quiet entry and seen[1] the press.
    engine_.Step();
    Input::FeedPointerDown({100, 200});
    Input::FeedPointerUp({110, 210});
    // With the step above this makes four entries: idle, press, release, quiet.
    engine_.Run(3);
    ASSERT_EQ(r->seen.size(), 4u);
    // Held is true here although the release was fed before this frame began; the release waits
    // for the next one.
    EXPECT_EQ(r->seen[1], (State{true, true, false}));
    EXPECT_EQ(r->seen[2], (State{false, false, true}));
    EXPECT_EQ(r->seen[3], (State{false, false, false}));
    EXPECT_EQ(Input::mousePosition(), Vec2(110, 210));

    // Held over frames, then released.
    Input::FeedPointerDown({1, 1});
    engine_.Step();
    EXPECT_EQ(Pointer(), (State{true, true, false}));
    Input::FeedPointerMove({5, 5});
    // The press is two frames old by the next check's end, so only held may remain; a move must
    // not raise down again.
    engine_.Step();
    EXPECT_EQ(Pointer(), (State{false, true, false}));
    Input::FeedPointerUp({5, 5});
    engine_.Step();
    EXPECT_EQ(Pointer(), (State{false, false, true}));
    Input::FeedPointerUp({5, 5});  // a stray release reports nothing
    engine_.Step();
    EXPECT_EQ(Pointer(), (State{false, false, false}));
}

TEST_F(InputTest, TouchesKeepTheirOwnPhases) {
    // GetTouch takes a place in the list, not a finger id: finger 1 came down first and sits at 0,
    // finger 0 follows at 1.
    Input::FeedPointerDown({10, 10}, 1);  // a second finger, held throughout
    engine_.Step();
    Input::FeedPointerDown({50, 50}, 0);
    Input::FeedPointerUp({50, 50}, 0);  // a tap within one frame
    engine_.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    engine_.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);  // the held finger is untouched
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Input::FeedPointerMove({12, 10}, 1);
    engine_.Step();
    // The tap was still listed in the frame it ended and is gone one frame later.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(12, 10));
}

TEST_F(InputTest, KeysPressedAndReleasedInOneFrameShowOverTwoFrames) {
    // Both ways to feed a tap must look alike. Each pass ends on a quiet frame, so the second
    // starts with the key up.
    for (bool tap : {true, false}) {
        if (tap) {
            Input::FeedKeyTap(Key::Escape);
        } else {
            Input::FeedKey(Key::Escape, true);
            Input::FeedKey(Key::Escape, false);
        }
        engine_.Step();
        EXPECT_EQ(KeyState(Key::Escape), (State{true, true, false})) << tap;
        engine_.Step();
        EXPECT_EQ(KeyState(Key::Escape), (State{false, false, true})) << tap;
        engine_.Step();
        EXPECT_EQ(KeyState(Key::Escape), (State{false, false, false})) << tap;
    }
    EXPECT_EQ(KeyState(Key::Space), (State{false, false, false}));
}

}  // namespace
