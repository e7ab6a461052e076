/*
 * Keeps process-wide application state: platform, data path, quit request, opened URLs and pause
 * listeners. Most calls just store or return a value. Quit raises a flag that stays up until
 * ClearQuit, and the caller of QuitRequested has to act on it.
 */
#include "engine/application.h"

#include <cstdlib>

#include "engine/log.h"

namespace engine {

namespace {
Platform g_platform = Platform::Android;
std::string g_dataPath;
bool g_quit = false;
std::vector<std::string> g_urls;
std::vector<std::function<void(bool)>> g_pause;
}  // namespace

Platform Application::platform() { return g_platform; }
void Application::SetPlatform(Platform p) { g_platform = p; }

bool Application::ParsePlatform(const std::string& text, Platform& out) {
    // Names are matched exactly, in lower case; for an unknown one `out` keeps its value.
    if (text == "android") out = Platform::Android;
    else if (text == "ios") out = Platform::IOS;
    else if (text == "desktop") out = Platform::Desktop;
    else return false;
    return true;
}

const char* Application::PlatformName(Platform p) {
    switch (p) {
        case Platform::Android: return "android";
        case Platform::IOS: return "ios";
        case Platform::Desktop: return "desktop";
    }
    return "android";
}

const std::string& Application::dataPath() { return g_dataPath; }
void Application::SetDataPath(const std::string& dir) { g_dataPath = dir; }

void Application::Quit() { g_quit = true; }
bool Application::QuitRequested() { return g_quit; }
void Application::ClearQuit() { g_quit = false; }

void Application::OpenURL(const std::string& url) {
    // The address is recorded and logged; no browser is started from here.
    g_urls.push_back(url);
    Log::Info("OpenURL: " + url);
}
const std::vector<std::string>& Application::OpenedURLs() { return g_urls; }

void Application::AddPauseListener(std::function<void(bool)> listener) { g_pause.push_back(std::move(listener)); }
void Application::SendPause(bool paused) {
    // Calls go through a copy, so a listener may add or clear listeners meanwhile; such changes
    // count from the next SendPause.
    auto copy = g_pause;
    for (auto& l : copy) l(paused);
}
void Application::ClearListeners() { g_pause.clear(); }

}  // namespace engine
