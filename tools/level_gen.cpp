// Writes the 90 level files "resources/Levels/N.txt" (deterministic: the same files every run).
//   level_gen DIR            write the files into DIR
//   level_gen --check DIR    exit 1 when a file in DIR differs from what would be written
//   level_gen --moves N DIR  write them with N moves each (to measure what the levels need)
//
// The plan: levels 1-3 are drawn by hand for their tutorials (shoot a match, swap the next bubble,
// bank off a wall); the rest grow from a few numbers that rise with the level: more rows, more
// colours (3, then 4 from level 10, 5 from 35), smaller same-colour clusters, fewer spare moves.
// Special bubbles arrive one kind at a time where their tutorials teach them: stones at 21, soap
// at 31, misty bubbles at 41, bombs at 61, lightning at 76. Rounded levels are hexagons about the
// centre bubble (map row 4, column 5); a few levels ask to clear every bubble. From level 11 on,
// ever more of a Vertical field's top row differs from its neighbours (a top cell is freed only by
// popping its own bubble), and the moves and stars are those measured for the level by the level
// player (LevelTuning.h, written by tools/level_tune.py).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LevelGrid.h"
#include "LevelTuning.h"

namespace {

using namespace levels;

enum Code { Empty = 0, Blue = 1, Green = 2, Red = 3, Violet = 4, Yellow = 5, Centre = 7, Stone = 8, Lightning = 14,
            Bomb = 15, Soap = 16 };
constexpr int kMistyShift = 8;  // a plain colour + 8 is its misty kind
constexpr int kMisty = -1;      // Sprinkle: hide the bubble's own colour in mist

struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    uint64_t Next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo)); }  // [lo, hi)
    double Real() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
};

enum class Mode { Vertical = 0, Rounded = 1, CleanAll = 3 };

const std::set<int> kRounded{6, 15, 24, 33, 44, 53, 66, 73, 84};
const std::set<int> kCleanAll{4, 10, 17, 28, 38, 48, 57, 69, 80, 88};

Mode ModeOf(int n) {
    if (kRounded.count(n)) return Mode::Rounded;
    if (kCleanAll.count(n)) return Mode::CleanAll;
    return Mode::Vertical;
}

// Hand-drawn fields of the first tutorials (Vertical, colours blue 1, green 2, red 3, yellow 5).
const char* kLevel1[] = {  // a green lane up the middle for the first (green) bubble
    "1 1 1 2 2 2 2 2 1 1 1", "1 1 3 3 2 2 2 3 3 1 1", "3 3 3 1 1 2 1 1 3 3 3",
    "1 1 3 3 2 2 3 3 1 1 1", "1 1 1 3 3 2 3 3 1 1 1"};
const char* kLevel2[] = {  // the bottom row wants blue: swap the yellow first bubble away
    "5 5 5 3 3 3 5 5 5 3 3", "3 3 5 5 5 3 3 3 5 5 5", "5 5 3 3 1 1 1 3 3 5 5",
    "3 3 1 1 5 5 5 1 1 3 3", "1 1 5 5 3 1 3 5 5 1 1", "1 5 5 3 1 1 3 3 5 5 1"};
const char* kLevel3[] = {  // yellow pairs on both flanks, behind red: bank the yellow bubble off a wall
    "3 3 3 1 1 1 1 1 3 3 3", "5 3 3 1 1 3 1 1 3 3 5", "5 5 1 1 3 3 3 1 1 5 5",
    "1 5 1 3 3 1 3 3 1 5 1", "1 1 3 3 1 1 1 3 3 1 1", "5 1 1 3 3 1 3 3 1 1 5"};

std::vector<int> Parse(const char* const* rows, int count) {
    std::vector<int> map;
    for (int i = 0; i < count; ++i) {
        std::istringstream in(rows[i]);
        int v;
        while (in >> v) map.push_back(v);
    }
    return map;
}

// The level's plain colours: the tutorials need their scripted first bubbles' colours.
std::vector<int> ColoursOf(int n) {
    int count = n < 10 ? 3 : n < 35 ? 4 : 5;
    std::vector<int> want;
    if (n == 41 || n == 76) want = {Blue, Red};
    if (n == 61) want = {Red, Yellow};
    static const int kRotation[] = {Blue, Green, Red, Yellow, Violet};
    std::vector<int> out = want;
    for (int k = 0; static_cast<int>(out.size()) < count; ++k) {
        int c = kRotation[(n + k) % 5];
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

float Progress(int n) { return (n - 1) / 89.0f; }  // 0 at level 1, 1 at level 90

// Which cells hold a bubble.
std::vector<int> Shape(int n, Mode mode, int& rows, Rng& rng) {
    std::vector<int> map;
    if (mode == Mode::Rounded) {
        rows = kCentreRow + 4;
        map.assign(rows * kCols, 0);
        float radius = n < 30 ? 1.4f : kRoundedRadius;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kCols; ++c)
                if (CellDistance(r, c, kCentreRow, kCentreCol) <= radius) map[r * kCols + c] = 1;
        if (n >= 50)  // a few gaps in the outer ring
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < kCols; ++c)
                    if (map[r * kCols + c] && CellDistance(r, c, kCentreRow, kCentreCol) > 1.5f && rng.Real() < 0.2)
                        map[r * kCols + c] = 0;
        return map;
    }
    rows = mode == Mode::CleanAll ? 4 + n / 18 : 5 + n / 8;
    map.assign(rows * kCols, 1);
    int pattern = n < 12 ? 0 : (n * 7) % 4;
    for (int r = 1; r < rows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            bool keep = true;
            int depth = r - rows / 2;
            if (pattern == 1 && depth > 0) keep = (c % 4) != 3;                  // hanging pillars
            if (pattern == 2 && depth > 0) keep = c >= depth - 1 && c <= kCols - depth;  // a V
            if (pattern == 3 && r >= 2) keep = rng.Real() > 0.12 + 0.1 * Progress(n);   // scattered gaps
            if (!keep) map[r * kCols + c] = 0;
        }
    }
    return map;
}

void Colour(std::vector<int>& map, int rows, const std::vector<int>& colours, float cluster, Rng& rng) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            int& cell = map[r * kCols + c];
            if (!cell) continue;
            std::vector<int> near;
            for (auto [rr, cc] : Neighbours(r, c, rows))
                if ((rr < r || (rr == r && cc < c)) && map[rr * kCols + cc] >= Blue && map[rr * kCols + cc] <= Yellow)
                    near.push_back(map[rr * kCols + cc]);
            if (!near.empty() && rng.Real() < cluster)
                cell = near[rng.Int(0, static_cast<int>(near.size()))];
            else
                cell = colours[rng.Int(0, static_cast<int>(colours.size()))];
        }
    }
}

// Gives a share of the top row's bubbles, rising with the level, a colour that neither its left
// neighbour nor the two bubbles under it have, so that it pops only when it is matched itself.
// Its own random numbers: the rest of the level is drawn as before.
void BreakTopRow(std::vector<int>& map, int rows, const std::vector<int>& colours, int n) {
    Rng rng(static_cast<uint64_t>(n) + 1000);
    const double share = 0.3 + 0.7 * (n - 11) / 79.0;
    for (int c = 0; c < kCols; ++c) {
        int& cell = map[c];
        if (cell < Blue || cell > Yellow || rng.Real() >= share) continue;
        std::vector<int> avoid;
        if (c > 0) avoid.push_back(map[c - 1]);
        for (auto [rr, cc] : Neighbours(0, c, rows))
            if (rr == 1) avoid.push_back(map[rr * kCols + cc]);
        std::vector<int> free;
        for (int k : colours)
            if (std::find(avoid.begin(), avoid.end(), k) == avoid.end()) free.push_back(k);
        if (!free.empty()) cell = free[rng.Int(0, static_cast<int>(free.size()))];
    }
}

// Turns `count` plain bubbles below row 0 (never the centre) into `code` (misty: the colour + 8).
// A Rounded level gets no stone within two cells of its centre bubble: one beside it would never
// go, and one behind the first ring keeps the last bubbles there.
void Sprinkle(std::vector<int>& map, int rows, int count, int code, Rng& rng, bool rounded = false) {
    std::vector<int> spots;
    for (int i = kCols; i < rows * kCols; ++i)
        if (map[i] >= Blue && map[i] <= Yellow &&
            !(rounded && code == Stone && CellDistance(i / kCols, i % kCols, kCentreRow, kCentreCol) < 1.4f))
            spots.push_back(i);
    for (int k = 0; k < count && !spots.empty(); ++k) {
        int pick = rng.Int(0, static_cast<int>(spots.size()));
        int i = spots[pick];
        map[i] = code == kMisty ? map[i] + kMistyShift : code;
        spots.erase(spots.begin() + pick);
    }
}

int RoundTo50(double v) { return std::max(50, static_cast<int>(v / 50 + 0.5) * 50); }

std::string MakeLevel(int n, int movesOverride) {
    Rng rng(static_cast<uint64_t>(n));
    Mode mode = ModeOf(n);
    int rows = 0;
    std::vector<int> map;
    if (n == 1) map = Parse(kLevel1, 5), rows = 5;
    else if (n == 2) map = Parse(kLevel2, 6), rows = 6;
    else if (n == 3) map = Parse(kLevel3, 6), rows = 6;
    else {
        map = Shape(n, mode, rows, rng);
        std::vector<int> colours = ColoursOf(n);
        Colour(map, rows, colours, 0.72f - 0.34f * Progress(n), rng);
        if (mode == Mode::Vertical && n > 10) BreakTopRow(map, rows, colours, n);
        // Every colour of the level shows at least three times.
        for (int c : colours) {
            int have = static_cast<int>(std::count(map.begin(), map.end(), c));
            for (int i = static_cast<int>(map.size()) - 1; i >= 0 && have < 3; --i)
                if (map[i] >= Blue && map[i] <= Yellow && std::count(map.begin(), map.end(), map[i]) > 3) {
                    map[i] = c;
                    ++have;
                }
        }
        // Counts suit a field of about a hundred bubbles; the small Rounded fields get fewer.
        int size = static_cast<int>(map.size() - std::count(map.begin(), map.end(), 0));
        auto scaled = [&](int count) { return mode == Mode::Rounded ? std::max(1, count * size / 100) : count; };
        if (n >= 21) Sprinkle(map, rows, scaled(n == 21 ? 3 : 1 + (n - 21) / 12), Stone, rng, mode == Mode::Rounded);
        if (n >= 31) Sprinkle(map, rows, scaled(1 + (n - 31) / 20), Soap, rng);
        if (n >= 41) Sprinkle(map, rows, scaled(3 + (n - 41) / 8), kMisty, rng);
        if (n >= 61) Sprinkle(map, rows, scaled(n == 61 ? 2 : 1 + (n - 61) / 10), Bomb, rng);
        if (n >= 76) Sprinkle(map, rows, scaled(n == 76 ? 2 : 1 + (n - 76) / 8), Lightning, rng);
        if (mode == Mode::Rounded) map[kCentreRow * kCols + kCentreCol] = Centre;
        // Anything cut off from the top (or the centre) would only fall at the first shot.
        std::vector<std::pair<int, int>> seeds;
        if (mode == Mode::Rounded) seeds = {{kCentreRow, kCentreCol}};
        else for (int c = 0; c < kCols; ++c) seeds.push_back({0, c});
        std::vector<bool> held = Connected(map, rows, seeds);
        for (size_t i = 0; i < map.size(); ++i)
            if (!held[i]) map[i] = 0;
    }
    while (rows > 1 && std::all_of(map.end() - kCols, map.end(), [](int v) { return v == 0; })) {
        map.resize(map.size() - kCols);
        --rows;
    }

    std::set<int> plain;
    int bubbles = 0;
    for (int v : map) {
        if (v >= Blue && v <= Yellow) plain.insert(v);
        if (v) ++bubbles;
    }
    // Spare moves shrink from about one per two bubbles to one per four.
    double perMove = 2.0 + 2.0 * Progress(n);
    int extra = mode == Mode::CleanAll ? 8 : mode == Mode::Rounded ? 6 : 5;
    int moves = std::clamp(static_cast<int>(bubbles / perMove) + extra, 12, 70);
    int s1 = RoundTo50(bubbles * 10.0), s2 = RoundTo50(bubbles * 18.0), s3 = RoundTo50(bubbles * 26.0);
    const Tuning& tuned = kTuning[n - 1];
    if (tuned.moves) moves = tuned.moves;
    if (tuned.star3) s1 = tuned.star1, s2 = tuned.star2, s3 = tuned.star3;
    if (movesOverride) moves = movesOverride;

    std::ostringstream out;
    out << "MODE " << static_cast<int>(mode) << "\n";
    out << "SIZE " << kCols << "/" << rows << "\n";
    out << "LIMIT 0/" << moves << "\n";
    out << "COLOR LIMIT " << plain.size() << "\n";
    out << "STARS " << s1 << "/" << s2 << "/" << s3 << "\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kCols; ++c) out << (c ? " " : "") << map[r * kCols + c];
        out << "\n";
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    bool check = argc == 3 && std::string(argv[1]) == "--check";
    int moves = argc == 4 && std::string(argv[1]) == "--moves" ? std::atoi(argv[2]) : 0;
    if ((argc != 2 && !check && !moves) || moves < 0 || moves > 99) {
        std::fprintf(stderr, "usage: level_gen DIR | level_gen --check DIR | level_gen --moves N DIR\n");
        return 2;
    }
    std::string dir = argv[argc - 1];
    int differ = 0;
    for (int n = 1; n <= 90; ++n) {
        std::string text = MakeLevel(n, moves), path = dir + "/" + std::to_string(n) + ".txt";
        if (check) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream have;
            have << in.rdbuf();
            if (!in || have.str() != text) {
                std::fprintf(stderr, "%s differs from the generator's level %d\n", path.c_str(), n);
                ++differ;
            }
        } else {
            std::ofstream(path, std::ios::binary) << text;
        }
    }
    if (check && !differ) std::printf("90 level files match the generator\n");
    return differ ? 1 : 0;
}
