/*
 * Opens the SDL window, hands it to the renderer, turns SDL events into calls on Input and holds
 * the loop to 60 frames a second. Open comes first; while window_ is null BeginFrame does nothing.
 * Pointer positions are passed on in virtual screen units with y pointing up.
 */
#include "engine/window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/application.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

bool Window::Open(const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("window: ") + SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to a driver that shows nothing; that is no window, unless
    // that driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
                   SDL_strcmp(driver, "evdev") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        Log::Error(std::string("window: no display to show a window on (only the \"") + driver + "\" video driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Fit the portrait screen into 90% of the desktop height.
    int h = 960;
    // With a usable height of 800 the window becomes 720 high; without an answer from SDL it keeps
    // 960.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) h = std::min(h, usable.h * 9 / 10);
    int w = h * kVirtualWidth / kVirtualHeight;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("window: ") + SDL_GetError());
        return false;
    }
    Renderer* r = Renderer::Get();
    // window_ must not stay set after a failure, since BeginFrame and the destructor take it as
    // the sign of an open window.
    if (!r || !r->AttachWindow(window_)) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    return true;
}

Window::~Window() {
    if (!window_) return;
    // The renderer lets go first, while the window it was attached to still exists.
    if (Renderer* r = Renderer::Get()) r->DetachWindow();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::BeginFrame() {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // SDL reports mouse positions in the logical (virtual) screen, origin top left.
        auto screen = [](int x, int y) { return Vec2(float(x), float(kVirtualHeight - y)); };
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) Input::FeedPointerDown(screen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION: Input::FeedPointerMove(screen(e.motion.x, e.motion.y)); break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) Input::FeedPointerUp(screen(e.button.x, e.button.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Holding a key makes SDL send repeated downs; Input gets just the first.
                if (e.key.repeat) break;
                bool down = e.type == SDL_KEYDOWN;
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE: case SDLK_AC_BACK: Input::FeedKey(Key::Escape, down); break;
                    case SDLK_SPACE: Input::FeedKey(Key::Space, down); break;
                    case SDLK_RETURN: Input::FeedKey(Key::Return, down); break;
                    case SDLK_s: Input::FeedKey(Key::S, down); break;
                    default: break;
                }
                break;
            }
            default: break;
        }
    }
}

// Waits for a deadline that moves on by one step per call, so a late frame is made up by shorter
// waits after it. More than four steps behind, the deadline restarts from now, or the loop would
// rush through many frames without waiting.
void Window::Pace() {
    const unsigned long long freq = SDL_GetPerformanceFrequency();
    const unsigned long long step = freq / 60;
    unsigned long long now = SDL_GetPerformanceCounter();
    if (nextTick_ == 0 || now > nextTick_ + step * 4) nextTick_ = now;  // fell far behind: catch up
    nextTick_ += step;
    while ((now = SDL_GetPerformanceCounter()) < nextTick_) {
        // Sleeps until about a millisecond is left and spins through the rest, because SDL_Delay
        // may return late.
        unsigned long long left = (nextTick_ - now) * 1000 / freq;
        if (left > 1) SDL_Delay(static_cast<Uint32>(left - 1));
    }
}

}  // namespace engine
