// Input for this frame: the primary pointer (left mouse button on the desktop, the first touch on
// a phone), touches with phases, and keys (Escape is the phone's back key). Positions are in
// virtual-screen pixels, origin bottom left. The window (or a test, or a scripted run) feeds raw
// events; the frame loop samples them once at the start of each frame.
#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, Space, Return, Left, Right, Up, Down, S, Count };

class Input {
public:
    // Primary pointer.
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(Key k);
    static bool GetKey(Key k);
    static bool GetKeyUp(Key k);

    // Raw events (from the window, tests and scripted runs), applied at the next sample.
    static void FeedPointerDown(Vec2 screen, int finger = 0);
    static void FeedPointerMove(Vec2 screen, int finger = 0);
    static void FeedPointerUp(Vec2 screen, int finger = 0);
    static void FeedKey(Key k, bool down);
    /// Press and release within one frame.
    static void FeedKeyTap(Key k);

    /// Called by the frame loop at the start of each frame.
    static void SampleFrame();
    static void Reset();
};

}  // namespace engine
