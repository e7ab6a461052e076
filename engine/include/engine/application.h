// The application: which platform the game behaves as, its data folder, quit, URLs, pause and
// resume, the back key. The platform is a setting (command line, tests); the default is android.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class Platform { Android, IOS, Desktop };

class Application {
public:
    static Platform platform();
    static void SetPlatform(Platform p);
    static bool ParsePlatform(const std::string& text, Platform& out);
    static const char* PlatformName(Platform p);

    static const std::string& dataPath();
    static void SetDataPath(const std::string& dir);

    static void Quit();
    static bool QuitRequested();
    static void ClearQuit();

    /// Opening a URL is handed to the desktop when there is one; every URL is recorded.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedURLs();

    /// Pause (true) and resume (false) of the app, as a phone sends them.
    static void AddPauseListener(std::function<void(bool)> listener);
    static void SendPause(bool paused);
    static void ClearListeners();
};

}  // namespace engine
