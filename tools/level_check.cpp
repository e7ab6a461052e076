// Checks the level files with the game's own reader and rejects what the format or the game
// forbids:   level_check DIR   (the files DIR/1.txt .. DIR/90.txt; exit 1 on any problem)
//
// Per file: the reader must take it without error or skipped code; each keyword line comes once,
// before the rows; SIZE is 11 columns and counts the rows; LIMIT is moves, 1 to 99; COLOR LIMIT
// (1-5) counts the plain colours of the rows; 0 < STARS s1 < s2 < s3 <= 1000 per bubble (combos multiply); rows have
// 11 codes of 0-16. The mode is Vertical, Rounded or CleanAllBall (Animals is never won). Vertical
// and CleanAllBall fields hang from row 0, with at least six bubbles there to collect (and a
// Vertical one fewer than six empty top cells, each of which counts as collected), and have no
// centre bubble; a Rounded field has its one centre bubble at map row 4, column 5, every bubble
// within reach of it and below map row 65. Misty bubbles hide a colour of the level; each special
// kind appears from the level whose tutorial teaches it on (stone 21, soap 31, misty 41, bomb 61,
// lightning 76), and that level has it; tutorial levels hold the colours of their scripted first
// bubbles. A player must get at least one move per fifteen bubbles (that each level can be won in
// its moves is shown by the level player's test).
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LevelGrid.h"
#include "engine/log.h"
#include "field/LevelData.h"
#include "field/LevelFileReader.h"

namespace {

using namespace levels;

std::vector<std::string> CheckLevel(int n, const std::string& text) {
    std::vector<std::string> problems;
    auto bad = [&](const std::string& what) { problems.push_back(what); };

    LevelData::Reset();
    LevelFileReader reader;
    if (!reader.Read(text, LevelData::LevelPath(n))) {
        bad(reader.error);
        return problems;
    }
    for (const std::string& w : reader.warnings) bad(w);

    // Keyword lines: once each, before the rows; rows of 11 codes.
    std::map<std::string, int> seen;
    bool rowsStarted = false;
    std::vector<std::vector<int>> rows;
    for (const std::string& line : LevelFileReader::SplitLines(text)) {
        std::string key;
        for (const char* k : {"MODE ", "SIZE ", "LIMIT ", "COLOR LIMIT ", "STARS "})
            if (line.rfind(k, 0) == 0) key = k;
        if (!key.empty()) {
            if (rowsStarted) bad("\"" + line + "\" stands after the rows");
            if (++seen[key] > 1) bad("a second \"" + key + "\" line");
            continue;
        }
        rowsStarted = true;
        std::istringstream in(line);
        std::vector<int> codes;
        int v;
        while (in >> v) codes.push_back(v);
        if (codes.size() != kCols) bad("row " + std::to_string(rows.size()) + " has " + std::to_string(codes.size()) + " codes");
        rows.push_back(codes);
    }
    for (const char* k : {"MODE ", "SIZE ", "LIMIT ", "COLOR LIMIT ", "STARS "})
        if (!seen.count(k)) bad(std::string("no \"") + k + "\" line");
    if (!problems.empty()) return problems;

    int rowCount = static_cast<int>(rows.size());
    if (reader.maxCols != kCols) bad("SIZE has " + std::to_string(reader.maxCols) + " columns");
    if (reader.maxRows != rowCount) bad("SIZE gives " + std::to_string(reader.maxRows) + " rows for " + std::to_string(rowCount));
    if (rowCount < 1 || rowCount > kMapRows) bad("the field has " + std::to_string(rowCount) + " rows");
    if (reader.limitType != LIMIT::MOVES) bad("the limit is not moves");
    int moves = static_cast<int>(LevelData::LimitAmount());
    if (moves < 1 || moves > 99) bad("LIMIT of " + std::to_string(moves) + " moves");

    ModeGame mode = LevelData::Mode();
    if (mode == ModeGame::Animals) bad("the Animals mode is never won");

    std::vector<int> map(static_cast<size_t>(rowCount) * kCols, 0);
    for (int i = 0; i < static_cast<int>(map.size()) && i < LevelData::kCells; ++i) map[i] = LevelData::map[i];
    std::set<int> plain, kinds;
    int bubbles = 0, centres = 0;
    for (int i = 0; i < static_cast<int>(map.size()); ++i) {
        int v = map[i];
        if (!v) continue;
        ++bubbles;
        kinds.insert(v);
        if (v >= 1 && v <= 5) plain.insert(v);
        if (v == 6) bad("random bubbles make the level differ between starts");
        if (v == 7) ++centres;
    }
    for (int v : kinds)
        if (v >= 9 && v <= 13 && !plain.count(v - 8)) bad("a misty bubble hides colour " + std::to_string(v - 8) + ", not in the level");
    if (plain.size() < 2) bad("fewer than two plain colours");
    if (LevelData::colors != static_cast<int>(plain.size()))
        bad("COLOR LIMIT " + std::to_string(LevelData::colors) + " for " + std::to_string(plain.size()) + " colours");
    if (LevelData::colors > 5) bad("COLOR LIMIT above 5");

    int s1 = LevelData::star1, s2 = LevelData::star2, s3 = LevelData::star3;
    if (!(0 < s1 && s1 < s2 && s2 < s3)) bad("STARS are not rising");
    if (s3 > 1000 * bubbles) bad("three stars need more than 1000 points a bubble");
    if (moves * 15 < bubbles) bad("fewer than one move per fifteen bubbles");

    std::vector<std::pair<int, int>> seeds;
    if (mode == ModeGame::Rounded) {
        if (centres != 1 || map.size() <= kCentreRow * kCols + kCentreCol || map[kCentreRow * kCols + kCentreCol] != 7)
            bad("a Rounded field needs its one centre bubble at row 4, column 5");
        if (rowCount > 65) bad("a Rounded field ends at map row 64");
        for (int r = 0; r < rowCount; ++r)
            for (int c = 0; c < kCols; ++c)
                if (map[r * kCols + c] && CellDistance(r, c, kCentreRow, kCentreCol) > kRoundedRadius)
                    bad("row " + std::to_string(r) + " column " + std::to_string(c) + " lies too far from the centre");
        seeds = {{kCentreRow, kCentreCol}};
    } else {
        if (centres) bad("a centre bubble outside the Rounded mode");
        int top = 0;
        for (int c = 0; c < kCols; ++c)
            if (map[c] && map[c] != 8) ++top;
        if (top < 6) bad("row 0 holds fewer than six bubbles to collect");
        // Every empty top cell of a Vertical level starts with a star that counts as collected.
        int empty = 0;
        for (int c = 0; c < kCols; ++c) empty += map[c] == 0;
        if (mode == ModeGame::Vertical && empty >= 6) bad("row 0 has six empty cells: the level is won at once");
        for (int c = 0; c < kCols; ++c) seeds.push_back({0, c});
    }
    std::vector<bool> held = Connected(map, rowCount, seeds);
    for (int i = 0; i < static_cast<int>(map.size()); ++i)
        if (map[i] && !held[i]) {
            bad("row " + std::to_string(i / kCols) + " column " + std::to_string(i % kCols) + " hangs from nothing");
            break;
        }

    // Special kinds from the level that teaches them on.
    struct Intro { const char* name; int first; bool (*is)(int); };
    static const Intro kIntros[] = {{"stone", 21, [](int v) { return v == 8; }},
                                    {"soap", 31, [](int v) { return v == 16; }},
                                    {"misty", 41, [](int v) { return v >= 9 && v <= 13; }},
                                    {"bomb", 61, [](int v) { return v == 15; }},
                                    {"lightning", 76, [](int v) { return v == 14; }}};
    for (const Intro& in : kIntros) {
        bool has = false;
        for (int v : kinds) has = has || in.is(v);
        if (has && n < in.first) bad(std::string(in.name) + " bubbles before level " + std::to_string(in.first));
        if (!has && n == in.first) bad(std::string("level ") + std::to_string(n) + " teaches " + in.name + " bubbles but has none");
    }
    static const std::map<int, std::pair<int, int>> kScripted{{1, {2, 1}}, {2, {5, 1}}, {3, {5, 1}},
                                                              {41, {1, 3}}, {61, {3, 5}}, {76, {3, 1}}};
    if (auto it = kScripted.find(n); it != kScripted.end())
        if (!plain.count(it->second.first) || !plain.count(it->second.second))
            bad("the scripted first bubbles' colours are not both in the level");
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: level_check DIR\n");
        return 2;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    std::string dir = argv[1];
    int failed = 0;
    for (int n = 1; n <= 90; ++n) {
        std::string path = dir + "/" + std::to_string(n) + ".txt";
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: missing\n", path.c_str());
            ++failed;
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto problems = CheckLevel(n, text.str());
        for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", path.c_str(), p.c_str());
        if (!problems.empty()) ++failed;
    }
    std::printf("%d level files checked, %d rejected\n", 90, failed);
    return failed ? 1 : 0;
}
