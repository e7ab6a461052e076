// The game in a real window, played with the mouse: an X server of its own (Xvfb), the game on it,
// real clicks (xdotool) on the start screen's Play, on level 1 of the map and on the start panel's
// Play, and a picture of the window taken from the X server that must show the level.
//
// Where to click is learnt from headless runs of the same build, whose state names every button a
// tap can press now with its place on the screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/settings.h"

// Last: Xlib's macros (None, Bool, Status) would reach into the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace fs = std::filesystem;

namespace {

const std::string kGame = BUBBLE_BINARY_DIR "/app/bubble";

std::string Output(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

/// A child process with extra environment, ended (and reaped) with the object.
class Child {
public:
    Child(std::vector<std::string> argv, std::vector<std::string> env, const std::string& logFile) {
        pid_ = fork();
        if (pid_ == 0) {
            for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
            if (FILE* f = std::fopen(logFile.c_str(), "w")) {
                dup2(fileno(f), 1);
                dup2(fileno(f), 2);
            }
            std::vector<char*> args;
            for (std::string& a : argv) args.push_back(a.data());
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
    }
    ~Child() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    pid_t pid_ = -1;
};

bool WaitFor(const std::function<bool()>& done, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Place {
    float x = 0, y = 0;  // virtual-screen pixels, origin top left
};

/// The centre of the button whose path ends with `suffix` in a state's button list.
std::optional<Place> Find(const nlohmann::json& state, const std::string& suffix) {
    for (const auto& b : state.value("buttons", nlohmann::json::array())) {
        std::string path = b.value("path", "");
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return Place{b.value("sx", 0.0f), b.value("sy", 0.0f)};
    }
    return std::nullopt;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bubble-window-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        // A player who has seen the map before: the first entry would jump into level 1 by itself.
        engine::EngineConfig cfg;
        cfg.dataDir = (dir_ / "data").string();
        {
            engine::Engine eng(cfg);
            engine::Settings::SetString("IsFristEnterGame", "true");
            engine::Settings::SetString("LeadLevel1", "true");  // and level 1's tutorial
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// The state after a headless run of `frames` frames with `input` on a copy of the data.
    nlohmann::json Headless(const std::string& input, int frames) {
        fs::path data = dir_ / ("run" + std::to_string(++runs_));
        fs::copy(dir_ / "data", data, fs::copy_options::recursive);
        fs::path script = data / "input.txt";
        std::ofstream(script) << input;
        std::string cmd = "'" + kGame + "' --headless --seed 1 --data-dir '" + data.string() + "' --frames " +
                          std::to_string(frames) + " --input '" + script.string() + "' --state-out - 2>/dev/null";
        auto state = nlohmann::json::parse(Output(cmd), nullptr, false);
        return state.is_discarded() ? nlohmann::json::object() : state;
    }

    fs::path dir_;
    int runs_ = 0;
};

std::string Tap(int frame, Place p) {
    std::ostringstream s;
    s << frame << " down " << p.x << " " << p.y << "\n" << frame + 2 << " up " << p.x << " " << p.y << "\n";
    return s.str();
}

/// The share of the picture's pixels near one of the five bubble colours.
double BubbleShare(SDL_Surface* s) {
    const int colours[5][3] = {{0x1f, 0x86, 0xff}, {0x2f, 0xc4, 0x3b}, {0xff, 0x33, 0x46}, {0xa6, 0x4d, 0xf6}, {0xff, 0xc6, 0x1a}};
    long near = 0, all = 0;
    for (int y = 0; y < s->h; y += 2)
        for (int x = 0; x < s->w; x += 2) {
            uint8_t r, g, b;
            SDL_GetRGB(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x], s->format, &r, &g, &b);
            ++all;
            for (const auto& c : colours)
                if (std::abs(r - c[0]) + std::abs(g - c[1]) + std::abs(b - c[2]) < 70) {
                    ++near;
                    break;
                }
        }
    return all ? static_cast<double>(near) / static_cast<double>(all) : 0;
}

}  // namespace

TEST_F(WindowTest, APlayerClicksFromTheStartScreenThroughTheMapIntoALevel) {
    ASSERT_EQ(std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null"), 0)
        << "Xvfb and xdotool are missing: scripts/setup installs them";

    // Where the three buttons are, as the same build lays them out.
    nlohmann::json start = Headless("", 40);
    auto play = Find(start, "/Play");
    ASSERT_TRUE(play) << "no Play on the start screen: " << start.dump();
    nlohmann::json map = Headless(Tap(40, *play), 300);
    auto level1 = Find(map, "LevelsMap/Levels/Level01");
    ASSERT_TRUE(level1) << "no level 1 on the map: " << map.dump();
    nlohmann::json panel = Headless(Tap(40, *play) + Tap(300, *level1), 360);
    auto go = Find(panel, "GameStarPanel(Clone)/Panel/Main/Btn");
    ASSERT_TRUE(go) << "no Play on the start panel: " << panel.dump();

    // An X server of our own, on a display nobody uses.
    int display = 40 + getpid() % 200;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display))) ++display;
    std::string name = ":" + std::to_string(display);
    Child xvfb({"Xvfb", name, "-screen", "0", "900x1400x24", "-nolisten", "tcp"}, {}, (dir_ / "xvfb.log").string());
    ASSERT_TRUE(WaitFor([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(display)); }, 10)) << "Xvfb did not start";
    Display* x = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (x = XOpenDisplay(name.c_str())) != nullptr; }, 5));

    std::string env = "DISPLAY=" + name;
    std::string log = (dir_ / "data" / "bubble.log").string();
    Child game({kGame, "--data-dir", (dir_ / "data").string(), "--seed", "1"},
               {env, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, (dir_ / "game.out").string());
    std::string xdo = env + " xdotool ";
    std::string window;
    ASSERT_TRUE(WaitFor([&] {
        std::istringstream ids(Output(xdo + "search --onlyvisible --name '^Bubble$' 2>/dev/null"));
        return static_cast<bool>(ids >> window);
    }, 15)) << ReadFile(dir_ / "game.out");
    XWindowAttributes attrs{};
    XGetWindowAttributes(x, static_cast<::Window>(std::stoul(window)), &attrs);
    ASSERT_GT(attrs.width, 0);
    // The window shows the portrait screen scaled to fit, centred.
    float scale = std::min(attrs.width / 720.0f, attrs.height / 1280.0f);
    float left = (attrs.width - 720 * scale) / 2, top = (attrs.height - 1280 * scale) / 2;
    auto click = [&](Place p) {
        std::ostringstream cmd;
        cmd << xdo << "mousemove --window " << window << " " << static_cast<int>(left + p.x * scale) << " "
            << static_cast<int>(top + p.y * scale) << " sleep 0.15 mousedown 1 sleep 0.1 mouseup 1";
        ASSERT_EQ(std::system(cmd.str().c_str()), 0);
    };
    auto count = [&](const std::string& line) {
        std::string text = ReadFile(log);
        int n = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    };
    // Clicks until the game logs `line` once more: a slow machine may not show the button yet.
    auto press = [&](Place p, const std::string& line) {
        int before = count(line);
        for (int attempt = 0; attempt < 6; ++attempt) {
            click(p);
            if (WaitFor([&] { return count(line) > before; }, 5)) return true;
        }
        return false;
    };

    ASSERT_TRUE(press(*play, "LoadingScense")) << "the map did not load";
    ASSERT_TRUE(press(*level1, "LevelSelected:1")) << "level 1 was not chosen";
    std::this_thread::sleep_for(std::chrono::milliseconds(800));  // the panel's entrance
    ASSERT_TRUE(press(*go, "LoadingScense")) << "the level did not load";
    std::this_thread::sleep_for(std::chrono::seconds(4));  // the level opens and its field slides in
    ASSERT_TRUE(game.Running());

    // The window's picture from the X server.
    XImage* image = XGetImage(x, static_cast<::Window>(std::stoul(window)), 0, 0, static_cast<unsigned>(attrs.width),
                              static_cast<unsigned>(attrs.height), AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 32, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < image->height; ++y)
        for (int xx = 0; xx < image->width; ++xx)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shot->pixels) + y * shot->pitch)[xx] =
                static_cast<uint32_t>(XGetPixel(image, xx, y) & 0xffffff);
    XDestroyImage(image);
    XCloseDisplay(x);
    std::string png = BUBBLE_BINARY_DIR "/window_level.png";
    IMG_SavePNG(shot, png.c_str());
    double share = BubbleShare(shot);
    SDL_FreeSurface(shot);
    EXPECT_GT(share, 0.03) << "the window does not show a field of bubbles (see " << png << ")";
}
