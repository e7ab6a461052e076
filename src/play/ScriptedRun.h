// The scripted headless run of a level: pointer and key events read from a small text script
// are fed to the engine frame by frame, and the state of the level is written out as one JSON
// object afterwards. Used by the tests and by `bubble --headless --input FILE --state-out FILE`.
//
// Script: one event a line, "FRAME down X Y", "FRAME move X Y", "FRAME up X Y" (virtual-screen
// pixels, 720 x 1280, origin top left) or "FRAME key escape"; "#" starts a comment. An event of
// frame N is fed just before the N-th frame runs (the first frame is 1).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shared/ProcessState.h"

struct ScriptEvent {
    enum class Kind { Down, Move, Up, KeyEscape };
    int64_t frame = 0;
    Kind kind = Kind::Down;
    float x = 0, y = 0;
};

class ScriptedRun {
public:
    /// Reads a script; false with `error` naming the line when it is broken.
    static bool Parse(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);
    /// Reads the script file at `path`; false with `error` when it is missing or broken.
    static bool LoadFile(const std::string& path, std::vector<ScriptEvent>& out, std::string& error);
    /// The frames a run with this script and no frame count lasts: 600 after its last event.
    static int64_t DefaultFrames(const std::vector<ScriptEvent>& events);
    /// Writes StateJson to the file `target` ("-": standard output); false with `error` on failure.
    static bool WriteState(const std::string& target, const std::vector<std::string>& errors, std::string& error);
    /// Feeds the events of `frame` (the frame about to run) to the engine's input. `next` is the
    /// first event not yet fed (start at 0): the events are in frame order, so a frame looks only
    /// at its own; events of frames already run are passed over.
    static void Feed(const std::vector<ScriptEvent>& events, int64_t frame, size_t& next);
    /// The level's state: frame, level, mode, state, moves, score, stars, cells, launcher,
    /// predicted cell, lives and the seconds to the next one, the boost stocks, what each pot paid
    /// (left to right) and the error lines given, with the keys of the extra state merged in.
    static std::string StateJson(const std::vector<std::string>& errors);
    /// Keys that the screens around the level add to the state (an object).
    static void SetExtraState(std::function<nlohmann::json()> extra);
    /// Screen point (origin top left) of a world point, through the main camera.
    static void WorldToScript(float wx, float wy, float& sx, float& sy);
    /// World point of a script point (origin top left), through the main camera.
    static void ScriptToWorld(float sx, float sy, float& wx, float& wy);

    /// Back to the start-up state (see ProcessState): no extra state until the game registers it.
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("ScriptedRun", &ScriptedRun::Reset);
};
