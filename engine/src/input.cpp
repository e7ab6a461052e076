/*
 * Turns pointer and key events into input state that holds still for a whole frame. The Feed
 * methods only queue events under a lock; SampleFrame, called once per frame, takes the queue and
 * replays it in order, and the getters read the result. A press and release that arrive within one
 * frame are spread over two, so that game code sees both the press and the held state. Getters and
 * SampleFrame touch the sampled state without the lock, so they belong on the same thread.
 */
#include "engine/input.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace engine {

namespace {
struct Event {
    enum Kind { Down, Move, Up, KeyDown, KeyUp, KeyTap } kind;
    Vec2 pos;
    int finger = 0;
    Key key = Key::Escape;
};

// The mutex covers the queue. The rest is written by SampleFrame and Reset.
struct State {
    std::mutex mutex;
    std::vector<Event> queue;
    // Sampled state of this frame.
    bool down = false, held = false, up = false;
    Vec2 pos;
    std::vector<Touch> touches;
    std::array<bool, static_cast<size_t>(Key::Count)> keyHeld{}, keyDown{}, keyUp{};
    bool pendingRelease = false;  // a press and release in one frame: release next frame
    std::vector<int> pendingEnd;  // touches begun and ended in one frame: they end next frame
    std::array<bool, static_cast<size_t>(Key::Count)> keyPendingUp{};
};

State& S() {
    static State s;
    return s;
}
size_t K(Key k) { return static_cast<size_t>(k); }
}  // namespace

// Finger 0 doubles as mouse button 0; other buttons always read as not pressed.
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().down; }
bool Input::GetMouseButton(int b) { return b == 0 && S().held; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().up; }
Vec2 Input::mousePosition() { return S().pos; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// An index out of range gives a default touch, so a loop that outlives a touch does not read past
// the list.
Touch Input::GetTouch(int i) {
    auto& t = S().touches;
    return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : Touch{};
}
bool Input::GetKeyDown(Key k) { return S().keyDown[K(k)]; }
bool Input::GetKey(Key k) { return S().keyHeld[K(k)]; }
bool Input::GetKeyUp(Key k) { return S().keyUp[K(k)]; }

void Input::FeedPointerDown(Vec2 p, int f) {
    std::lock_guard l(S().mutex);
    S().queue.push_back({Event::Down, p, f});
}
void Input::FeedPointerMove(Vec2 p, int f) {
    std::lock_guard l(S().mutex);
    S().queue.push_back({Event::Move, p, f});
}
void Input::FeedPointerUp(Vec2 p, int f) {
    std::lock_guard l(S().mutex);
    S().queue.push_back({Event::Up, p, f});
}
void Input::FeedKey(Key k, bool down) {
    std::lock_guard l(S().mutex);
    S().queue.push_back({down ? Event::KeyDown : Event::KeyUp, {}, 0, k});
}
// For sources that report a key stroke without a separate release: SampleFrame shows it as down in
// one frame and up in the next.
void Input::FeedKeyTap(Key k) {
    std::lock_guard l(S().mutex);
    S().queue.push_back({Event::KeyTap, {}, 0, k});
}

void Input::SampleFrame() {
    State& s = S();
    std::vector<Event> events;
    {
        std::lock_guard l(s.mutex);
        // Swapping keeps the lock short, and events fed during the replay wait for the next frame.
        events.swap(s.queue);
    }
    // Down and up flags last one frame, while held carries over until a release clears it.
    s.down = s.up = false;
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) t.phase = TouchPhase::Stationary;
    // Releases put off by the last frame are delivered before the new events, so a press in this
    // frame can follow them. Both up and down are then set, and held ends up true.
    if (s.pendingRelease) {
        s.pendingRelease = false;
        s.held = false;
        s.up = true;
    }
    for (auto& t : s.touches)
        if (std::find(s.pendingEnd.begin(), s.pendingEnd.end(), t.fingerId) != s.pendingEnd.end())
            t.phase = TouchPhase::Ended;
    s.pendingEnd.clear();
    for (size_t k = 0; k < s.keyPendingUp.size(); ++k)
        if (s.keyPendingUp[k]) {
            s.keyPendingUp[k] = false;
            s.keyHeld[k] = false;
            s.keyUp[k] = true;
        }

    auto touch = [&](int finger) -> Touch* {
        for (auto& t : s.touches)
            if (t.fingerId == finger) return &t;
        return nullptr;
    };
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Down:
                if (e.finger == 0) {
                    s.down = true;
                    s.held = true;
                    s.pendingRelease = false;  // down, up, down in one frame: it is held now
                    s.pos = e.pos;
                }
                // The finger is down again, so an end noted earlier in this frame must not close
                // the new touch.
                std::erase(s.pendingEnd, e.finger);
                if (Touch* t = touch(e.finger)) *t = {e.finger, e.pos, TouchPhase::Began};
                else s.touches.push_back({e.finger, e.pos, TouchPhase::Began});
                break;
            case Event::Move:
                if (e.finger == 0) s.pos = e.pos;
                if (Touch* t = touch(e.finger)) {
                    t->position = e.pos;
                    // A touch that began in this frame keeps that phase even if it moves, or the
                    // game would miss its start. The position is still updated.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                break;
            case Event::Up:
                if (e.finger == 0) {
                    s.pos = e.pos;
                    // For example, down and up in frame 1 give down and held there, and up without
                    // held in frame 2.
                    if (s.down) s.pendingRelease = true;  // pressed this frame: release shows next frame
                    else if (s.held) {
                        s.held = false;
                        s.up = true;
                    }
                }
                if (Touch* t = touch(e.finger)) {
                    t->position = e.pos;
                    // Ended touches stay in the list for this frame and are removed at the start
                    // of the next sample.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Ended;
                    else s.pendingEnd.push_back(e.finger);  // began this frame: ends next frame
                }
                break;
            case Event::KeyDown:
                // Repeated key-down events for a held key do not count as new presses. A key whose
                // release is pending has been let go in between, so it does.
                if (!s.keyHeld[K(e.key)] || s.keyPendingUp[K(e.key)]) s.keyDown[K(e.key)] = true;
                s.keyHeld[K(e.key)] = true;
                s.keyPendingUp[K(e.key)] = false;
                break;
            case Event::KeyUp:
                // Both flags can be true only if the press came in this frame, and then the
                // release has to wait. A release for a key that is not held is ignored.
                if (s.keyDown[K(e.key)]) {
                    s.keyPendingUp[K(e.key)] = true;  // pressed this frame: release shows next frame
                } else if (s.keyHeld[K(e.key)]) {
                    s.keyHeld[K(e.key)] = false;
                    s.keyUp[K(e.key)] = true;
                }
                break;
            case Event::KeyTap:
                s.keyDown[K(e.key)] = true;
                s.keyHeld[K(e.key)] = true;
                s.keyPendingUp[K(e.key)] = true;
                break;
        }
    }
}

// Also drops queued events and postponed releases, so nothing from before the reset shows up in
// the next sample.
void Input::Reset() {
    State& s = S();
    std::lock_guard l(s.mutex);
    s.queue.clear();
    s.down = s.held = s.up = s.pendingRelease = false;
    s.pendingEnd.clear();
    s.pos = {};
    s.touches.clear();
    s.keyHeld.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.keyPendingUp.fill(false);
}

}  // namespace engine
