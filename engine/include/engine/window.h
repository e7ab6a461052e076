// The game window: the 720 x 1280 virtual screen letterboxed into a resizable desktop window
// (the Renderer draws into it), its events (close quits the game; mouse and keys go to Input),
// and frame pacing to 60 per second. Headless runs make none.
#pragma once

#include "engine/system.h"

struct SDL_Window;

namespace engine {

class Window : public System {
public:
    static constexpr int kVirtualWidth = 720;
    static constexpr int kVirtualHeight = 1280;

    /// Opens the window and hands it to the Renderer; false (with an error logged) when no
    /// display is available, also when SDL would fall back to a driver with no screen that the
    /// environment did not name in SDL_VIDEODRIVER.
    bool Open(const char* title);
    ~Window() override;

    void BeginFrame() override;

    SDL_Window* sdlWindow() const { return window_; }
    bool isOpen() const { return window_ != nullptr; }
    /// Sleeps until the next 1/60 s tick.
    void Pace();

private:
    SDL_Window* window_ = nullptr;
    unsigned long long nextTick_ = 0;
};

}  // namespace engine
