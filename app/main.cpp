// bubble: the game. Without flags it opens the window on the start scene.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/window.h"
#include "play/ScriptedRun.h"
#include "game/game.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    engine::Platform platform = engine::Platform::Android;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string screenshot;
    int level = 0;
    std::string input;
    std::string stateOut;
};

void Usage() {
    std::puts(
        "usage: bubble [--headless] [--frames N] [--screenshot FILE.png] [--data-dir DIR] [--platform android|ios|desktop]\n"
        "              [--seed S] [--level N] [--input FILE] [--state-out FILE|-]\n"
        "  --headless        run without a window or sound\n"
        "  --frames N        stop after N frames\n"
        "  --screenshot F    draw the last frame offscreen and write it to F as PNG (with --headless --frames N)\n"
        "  --data-dir DIR    folder of the stored progress and the log (default ~/.local/share/bubble)\n"
        "  --platform P      behave as on android (default), ios or desktop\n"
        "  --seed S          seed of the random numbers (default: from the clock)\n"
        "  --level N         open level N directly, as if chosen on the map\n"
        "  --input FILE      feed the pointer and key events of FILE (see the README)\n"
        "  --state-out F     after the last frame write the level's state as JSON to F (- for stdout)");
}

std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/bubble";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/bubble";
    return "bubble-data";
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        try {
            if (a == "--headless") o.headless = true;
            else if (a == "--frames" && value(v)) o.frames = std::stoi(v);
            else if (a == "--data-dir" && value(v)) o.dataDir = v;
            else if (a == "--screenshot" && value(v)) o.screenshot = v;
            else if (a == "--platform" && value(v)) {
                if (!engine::Application::ParsePlatform(v, o.platform)) return false;
            } else if (a == "--seed" && value(v)) {
                o.seed = std::stoull(v);
                o.seedGiven = true;
            } else if (a == "--level" && value(v)) {
                o.level = std::stoi(v);
                if (o.level < 1) return false;
            } else if (a == "--input" && value(v)) {
                o.input = v;
            } else if (a == "--state-out" && value(v)) {
                o.stateOut = v;
            } else if (a == "--help" || a == "-h") {
                Usage();
                std::exit(0);
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        Usage();
        return 2;
    }
    if (!opt.screenshot.empty() && (opt.frames <= 0 || !opt.headless)) {
        std::fputs("bubble: --screenshot needs --headless and --frames N\n", stderr);
        return 2;
    }
    if (opt.dataDir.empty()) opt.dataDir = DefaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(opt.dataDir, ec);

    engine::EngineConfig cfg;
    cfg.headless = opt.headless;
    cfg.dataDir = opt.dataDir;
    cfg.platform = opt.platform;
    cfg.seed = opt.seedGiven ? opt.seed : static_cast<uint64_t>(std::time(nullptr));
    engine::Engine eng(cfg);

    engine::Window* window = nullptr;
    if (!opt.headless) {
        window = eng.AddSystem<engine::Window>();
        if (!window->Open("Bubble")) {
            engine::Log::Error("no display: run with --headless");
            return 1;
        }
    }

    std::vector<ScriptEvent> script;
    std::string error;
    if (!opt.input.empty()) {
        if (!ScriptedRun::LoadFile(opt.input, script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        if (opt.frames < 0) opt.frames = ScriptedRun::DefaultFrames(script);
    }
    engine::LogCapture log;

    game::RegisterGame();
    game::OpenFirstScene(opt.level);

    engine::Renderer* renderer = eng.GetSystem<engine::Renderer>();
    for (int64_t n = 0; opt.frames < 0 || n < opt.frames; ++n) {
        if (engine::Application::QuitRequested()) break;
        ScriptedRun::Feed(script, eng.frame() + 1);
        if (!opt.screenshot.empty() && n == opt.frames - 1) renderer->RequestScreenshot(opt.screenshot);
        eng.Step();
        if (!game::LevelStartError().empty()) {
            std::fprintf(stderr, "%s\n", game::LevelStartError().c_str());
            return 1;
        }
        if (window) window->Pace();
    }
    if (!opt.stateOut.empty() && !ScriptedRun::WriteState(opt.stateOut, log.Errors(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!opt.screenshot.empty() && !renderer->lastScreenshotError().empty()) return 1;
    return 0;
}
