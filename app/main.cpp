// bubble: the game. Without flags it opens the window on the start scene.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/window.h"
#include "field/devtools/DevScenes.h"
#include "game/game.h"
#include "play/ScriptedRun.h"

namespace {

// Runs the game from the command line: the arguments are read into an Options, checked, and turned
// into an engine that is stepped frame by frame until the frame limit, a quit request or a level
// start error. The options, the data folder and the event script are all settled before the engine
// is built, so a wrong argument ends with exit code 2 before a window opens; later failures return
// 1. The helpers hand their message back through a shared `error` string and main prints it.
struct Options {
    bool headless = false;
    int64_t frames = -1;  // -1: until the window closes (or, with --input, 600 after the last event)
    std::string dataDir;
    bool dataDirGiven = false;
    engine::Platform platform = engine::Platform::Android;
    // 0 is a valid seed, so seedGiven and not the value tells whether --seed was used.
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string screenshot;
    // 0 means no --level: Parse accepts numbers from 1 only.
    int level = 0;
    std::string scene;
    std::string input;
    std::string stateOut;
};

void Usage(FILE* to) {
    std::fputs(
        "usage: bubble [--headless] [--frames N] [--screenshot FILE.png] [--data-dir DIR] [--platform android|ios|desktop]\n"
        "              [--seed S] [--level N | --scene NAME] [--input FILE] [--state-out FILE|-]\n"
        "  --headless        run without a window or sound\n"
        "  --frames N        stop after N frames (N >= 1)\n"
        "  --screenshot F    draw the last frame offscreen and write it to F as PNG (with --headless --frames N)\n"
        "  --data-dir DIR    folder of the stored progress and the log (default ~/.local/share/bubble)\n"
        "  --platform P      behave as on android (default), ios or desktop\n"
        "  --seed S          seed of the random numbers, 0 to 18446744073709551615 (default: from the clock)\n"
        "  --level N         open level N directly, as if chosen on the map (N >= 1)\n"
        "  --scene NAME      open a developer's test scene: TestAudio (S plays a sound) or TestSquare\n"
        "  --input FILE      feed the pointer and key events of FILE (see the README)\n"
        "  --state-out F     after the last frame write the level's state as JSON to F (- for stdout)\n",
        to);
}

// A variable that is set but empty counts as unset. With neither variable the folder is relative
// to the directory the game was started in.
std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/bubble";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/bubble";
    return "bubble-data";
}

// A whole decimal number in [lo, hi]: no sign unless lo < 0, no spaces, nothing after it.
template <class T>
bool ParseNumber(const std::string& text, T lo, T hi, T& out) {
    // from_chars reads a minus for signed types, so the sign is turned away here when the range
    // has no negatives.
    if (text.empty() || (text[0] == '-' && lo >= 0) || text[0] == '+') return false;
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it can't use without calling that an error: "12x"
    // gives 12 with `end` at the x, so `end` must be compared with the end of the text. A number
    // too large for T comes back in `ec`. On failure `out` keeps its old value, so a default in
    // Options survives.
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Reads the command line; false with `error` naming the flag that is wrong.
bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Returns false so that a caller can report and leave in one statement, with the flag's
        // name put in front of the reason.
        auto fail = [&](const std::string& why) {
            error = a + ": " + why;
            return false;
        };
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            std::exit(0);
        }
        static const std::set<std::string> withValue = {"--frames", "--data-dir", "--screenshot", "--platform",
                                                        "--seed", "--level", "--scene", "--input", "--state-out"};
        // Checked before the value is looked for, so a misspelt flag at the end of the line is
        // reported as unknown and not as lacking a value.
        if (!withValue.count(a)) {
            error = "unknown option \"" + a + "\"";
            return false;
        }
        if (i + 1 >= argc) return fail("needs a value");
        // The increment uses up the value, so the loop goes on with the next flag. The value is
        // taken as it is, even when it starts with dashes, and a flag given twice keeps its last
        // value.
        const std::string v = argv[++i];
        if (a == "--frames") {
            if (!ParseNumber<int64_t>(v, 1, std::numeric_limits<int64_t>::max() / 2, o.frames))
                return fail("\"" + v + "\" is not a frame count (a whole number from 1)");
        } else if (a == "--data-dir") {
            if (v.empty()) return fail("needs a folder");
            o.dataDir = v;
            o.dataDirGiven = true;
        } else if (a == "--screenshot") {
            if (v.empty()) return fail("needs a file");
            o.screenshot = v;
        } else if (a == "--platform") {
            if (!engine::Application::ParsePlatform(v, o.platform))
                return fail("\"" + v + "\" is not android, ios or desktop");
        } else if (a == "--seed") {
            if (!ParseNumber<uint64_t>(v, 0, std::numeric_limits<uint64_t>::max(), o.seed))
                return fail("\"" + v + "\" is not a seed (a whole number from 0)");
            o.seedGiven = true;
        } else if (a == "--level") {
            if (!ParseNumber<int>(v, 1, std::numeric_limits<int>::max(), o.level))
                return fail("\"" + v + "\" is not a level number (a whole number from 1)");
        } else if (a == "--scene") {
            const auto& names = field::DevSceneNames();
            if (std::find(names.begin(), names.end(), v) == names.end())
                return fail("\"" + v + "\" is not a developer's scene (TestAudio or TestSquare)");
            o.scene = v;
        } else if (a == "--input") {
            if (v.empty()) return fail("needs a file");
            o.input = v;
        } else if (a == "--state-out") {
            if (v.empty()) return fail("needs a file or -");
            o.stateOut = v;
        }
    }
    // Tested after the loop because the two flags may come in either order.
    if (o.level > 0 && !o.scene.empty()) {
        error = "--scene: cannot be given with --level";
        return false;
    }
    return true;
}

// Makes the data folder; false with `error` when it is a file or cannot be made.
bool PrepareDataDir(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overloads report failures through `ec` and don't throw. A path that can't be
    // examined passes this test and is judged after the attempt to create it.
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        error = "--data-dir " + dir + ": not a folder";
        return false;
    }
    fs::create_directories(dir, ec);
    // create_directories returns false for a folder that already exists, so its result is no sign
    // of failure. The error code and a second look at the path decide instead.
    if (ec || !fs::is_directory(dir)) {
        error = "--data-dir " + dir + ": cannot be made: " + (ec ? ec.message() : "unknown reason");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    std::string error;
    if (!Parse(argc, argv, opt, error)) {
        std::fprintf(stderr, "bubble: %s\n", error.c_str());
        Usage(stderr);
        return 2;
    }
    // The picture is taken on the last frame, so the count must be known. This runs before an
    // --input script fills in its default count, so --input alone doesn't satisfy it.
    if (!opt.screenshot.empty() && (opt.frames <= 0 || !opt.headless)) {
        std::fputs("bubble: --screenshot needs --headless and --frames N\n", stderr);
        return 2;
    }
    // Parse refuses an empty --data-dir, so empty here means the flag was not given.
    if (opt.dataDir.empty()) opt.dataDir = DefaultDataDir();
    if (!PrepareDataDir(opt.dataDir, error)) {
        std::fprintf(stderr, "bubble: %s\n", error.c_str());
        return 2;
    }

    std::vector<ScriptEvent> script;
    if (!opt.input.empty()) {
        if (!ScriptedRun::LoadFile(opt.input, script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        // Only fills in a missing count: an explicit --frames wins over the script's length.
        if (opt.frames < 0) opt.frames = ScriptedRun::DefaultFrames(script);
    }
    // From before the store opens: a store that cannot be opened is one of the run's errors.
    engine::LogCapture log;

    engine::EngineConfig cfg;
    cfg.headless = opt.headless;
    cfg.dataDir = opt.dataDir;
    cfg.platform = opt.platform;
    // The clock counts whole seconds, so two unseeded runs started within the same second share a
    // seed.
    cfg.seed = opt.seedGiven ? opt.seed : static_cast<uint64_t>(std::time(nullptr));
    engine::Engine eng(cfg);

    // Stays null in a headless run; the frame loop tests it before pacing.
    engine::Window* window = nullptr;
    if (!opt.headless) {
        window = eng.AddSystem<engine::Window>();
        if (!window->Open("Bubble")) {
            std::fputs("bubble: no window can be shown here (no display); run with --headless to play without one\n",
                       stderr);
            return 1;
        }
    }

    game::RegisterGame();
    if (opt.scene.empty()) game::OpenFirstScene(opt.level);
    else engine::SceneManager::LoadScene(opt.scene);

    engine::Renderer* renderer = eng.GetSystem<engine::Renderer>();
    size_t nextEvent = 0;
    // With frames at -1 the count never ends the loop, and only the exits inside it do.
    for (int64_t n = 0; opt.frames < 0 || n < opt.frames; ++n) {
        // Looked at before the step, so a quit raised during one frame stops the next from
        // running. Breaking out still reaches the state output below.
        if (engine::Application::QuitRequested()) break;
        // Fed ahead of Step under the number of the frame about to run, one more than the engine's
        // present count. nextEvent lives outside the loop to keep its place in the script.
        ScriptedRun::Feed(script, eng.frame() + 1, nextEvent);
        // Must be asked for before the last Step: with --frames 3 that is when n is 2.
        if (!opt.screenshot.empty() && n == opt.frames - 1) renderer->RequestScreenshot(opt.screenshot);
        eng.Step();
        // Leaves at once, so neither the state file nor the screenshot result is dealt with.
        if (!game::LevelStartError().empty()) {
            std::fprintf(stderr, "%s\n", game::LevelStartError().c_str());
            return 1;
        }
        // Headless runs have no pacing here and go as fast as the steps allow.
        if (window) window->Pace();
    }
    // Comes before the screenshot check, so a failed picture still leaves the state file written.
    if (!opt.stateOut.empty() && !ScriptedRun::WriteState(opt.stateOut, log.Errors(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!opt.screenshot.empty() && !renderer->lastScreenshotError().empty()) return 1;
    return 0;
}
