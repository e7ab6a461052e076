// A player of the game's levels, headless and in-process, through the game's own input. Each turn
// it holds a touch on the screen and sweeps it across the field; for every aim the aiming line's
// own landing preview names the cell the shot would settle in. It scores each cell by what a
// landing there would pop and drop (and, in the Vertical mode, by the top cells it frees), for the
// launcher's bubble and for the next one, swaps when the next one does clearly better, and
// releases the best aim. Tutorials and panels over the level are tapped through. It plays until
// the level is won (`Win`) or lost (`GameOver`) and uses no boosts unless asked.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"

struct LevelPlayerOptions {
    /// Arm a boost in stock when no aim pops anything (off: the player never touches a boost).
    bool useBoosts = false;
    /// Frames after which a level still being played counts as stuck (an error).
    int64_t maxFrames = 60 * 60 * 20;
    /// A PNG of the last frame, when not empty.
    std::string screenshot;
};

class LevelPlayer {
public:
    using Options = LevelPlayerOptions;

    /// One aim and what it is worth.
    struct Choice {
        bool found = false;
        int row = -1, col = -1;  // the cell the preview predicted
        engine::Vec2 aim{};      // the touch point, world units
        bool swap = false;       // the next bubble's colour does better: swap first
        double value = 0;
        int pops = 0, drops = 0;  // what the landing would pop and drop
    };

    struct Result {
        int level = 0;
        uint64_t seed = 0;
        bool won = false;
        /// Empty unless the level threw, would not start or got stuck.
        std::string error;
        int moves = 0;      // the level's moves
        int movesLeft = 0;  // moves still unused when the level was won
        int stars = 0, score = 0, shots = 0, swaps = 0, boosts = 0;
        /// Error lines in the log (the game logs a few of its own, e.g. at each bomb's end).
        int loggedErrors = 0;
        int64_t frames = 0;
    };

    explicit LevelPlayer(Options options = {}) : options_(options) {}

    /// Plays the level that the running engine is opening (or playing) to its end.
    Result Play();
    /// The best shot for the launcher as it stands; the touch is held while the aims are tried and
    /// stays held at the best one afterwards (one frame runs).
    Choice Choose();
    /// True when a shot can be taken now.
    static bool Ready();

    /// A fresh engine on `resourceDir` (a folder laid out like "resources") opened on `level` as if
    /// it had been chosen on the map, played to its end. Resets every process-wide holder first.
    static Result PlayLevel(const std::string& resourceDir, int level, uint64_t seed, Options options = {});

private:
    struct Field;
    double Worth(const Field& f, int cell, int colour, int* pops, int* drops) const;
    void TakeTurn(Result& r);
    bool TapThrough();
    void Tap(engine::Vec2 screen);
    void UseBoost(Result& r);

    Options options_;
    int64_t lastTap_ = -1000;
    int64_t lastShot_ = 0;
    bool swapped_ = false;     // this turn's swap is done: shoot what came
    bool boostTried_ = false;  // this turn has looked for a boost
    int fewest_ = 1 << 30;     // the fewest bubbles the field has had
    int sinceFewer_ = 0;       // turns since then
    std::vector<int> lastField_;  // the field at the last shot, and the cell it was aimed at
    int lastCell_ = -1;
    std::set<int> futile_;  // cells whose shots changed nothing
};
