// Plays the game's levels with the level player (tools/LevelPlayer.h), several at once (one child
// process a play), and reports how each went.
//   level_play [--levels A-B] [--seeds N] [--first-seed S] [--tries T] [--jobs J] [--boosts]
//              [--resources DIR] [--level-files DIR] [--out DIR] [--screenshots DIR] [--require-win]
// --seeds N plays every level with seeds S..S+N-1 (the report); --tries T plays a lost level again
// with the next seed, up to T plays, until it is won (the test). --out writes "levels.md" (the
// table), "levels.csv" (one line a play) and the curve into DIR, as "levels.svg" and as ImageMagick
// drawing commands "levels.mvg" (`convert mvg:levels.mvg levels.png` makes the PNG); --screenshots
// writes the last frame of each play into DIR as "level-N-SEED.png". Exit status 1 when a
// play threw, logged an error or got stuck, or (with --require-win) when a level was never won.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LevelPlayer.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

// Filled by main from the command line. The defaults give 90 levels times 8 seeds, so 720 plays,
// eight at a time with no retries. An empty levelFiles, out or screenshots leaves that feature
// off.
struct Options {
    int first = 1, last = 90;
    int seeds = 8, tries = 1;
    uint64_t firstSeed = 1;
    int jobs = 8;
    bool boosts = false, requireWin = false;
    std::string resources = BUBBLE_RESOURCE_DIR, levelFiles, out, screenshots;
};

/// What a level file says about itself: its mode and its moves.
struct LevelInfo {
    int mode = 0, moves = 0;
    // The distinct numbers found in the map rows, empty cells (0) included; Specials looks up its
    // bubble codes here.
    std::set<int> kinds;
};

// Reads only what the report needs and passes over the other lines. A file that can't be opened
// gives mode 0, no moves and no kinds, so users of the result must allow for zero moves.
LevelInfo ReadInfo(const std::string& path) {
    LevelInfo info;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 tests only the start of the line. That matters for the next
        // branch: "COLOR LIMIT 4" also contains "LIMIT ", but must not be taken for the moves.
        if (line.rfind("MODE ", 0) == 0) info.mode = std::atoi(line.c_str() + 5);
        else if (line.rfind("LIMIT ", 0) == 0) info.moves = std::atoi(line.c_str() + line.find('/') + 1);
        else if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
            std::istringstream cells(line);
            int v;
            while (cells >> v) info.kinds.insert(v);
        }
    }
    return info;
}

// Every number other than 1 and 3 is named Vertical, including the 0 left when the level file
// could not be read.
const char* ModeName(int mode) { return mode == 1 ? "Rounded" : mode == 3 ? "CleanAll" : "Vertical"; }

// Builds a list parted by spaces, in a fixed order. Curve splits it at the spaces again, so each
// name has to stay a single word.
std::string Specials(const LevelInfo& info) {
    std::string out;
    auto has = [&](int lo, int hi) {
        for (int k = lo; k <= hi; ++k)
            if (info.kinds.count(k)) return true;
        return false;
    };
    if (has(8, 8)) out += "stone ";
    if (has(16, 16)) out += "soap ";
    // A misty bubble is its plain colour plus 8, so colours 1 to 5 become 9 to 13.
    if (has(9, 13)) out += "misty ";
    if (has(15, 15)) out += "bomb ";
    if (has(14, 14)) out += "lightning ";
    if (!out.empty()) out.pop_back();
    return out;
}

// Makes one record of twelve fields. It serves twice: as the message from a child process to its
// parent, and as a row of levels.csv. The field order must therefore match both ParseLine and the
// header that main writes.
std::string Line(const LevelPlayer::Result& r) {
    std::ostringstream o;
    std::string error = r.error;
    // A newline or comma in the message would break the record into more lines or columns, so both
    // are replaced. The text read back by the parent can thus differ slightly from what the play
    // reported.
    std::replace(error.begin(), error.end(), '\n', ' ');
    std::replace(error.begin(), error.end(), ',', ';');
    o << r.level << "," << r.seed << "," << r.won << "," << r.moves << "," << r.movesLeft << "," << r.stars << ","
      << r.score << "," << r.shots << "," << r.swaps << "," << r.frames << "," << r.loggedErrors << "," << error;
    return o.str();
}

// The inverse of Line. It returns false, with r untouched, when the text has fewer than eleven
// commas, as a record cut short would.
bool ParseLine(const std::string& text, LevelPlayer::Result& r) {
    std::istringstream in(text);
    std::string f[12];
    for (int i = 0; i < 11; ++i)
        if (!std::getline(in, f[i], ',')) return false;
    // The error is the rest of the line. It is empty after a play without errors, and getline then
    // fails on the exhausted stream; that is normal, so its result is not tested.
    std::getline(in, f[11]);
    r.level = std::stoi(f[0]);
    r.seed = std::stoull(f[1]);
    r.won = f[2] == "1";
    r.moves = std::stoi(f[3]);
    r.movesLeft = std::stoi(f[4]);
    r.stars = std::stoi(f[5]);
    r.score = std::stoi(f[6]);
    r.shots = std::stoi(f[7]);
    r.swaps = std::stoi(f[8]);
    r.frames = std::stoll(f[9]);
    r.loggedErrors = std::stoi(f[10]);
    r.error = f[11];
    return true;
}

/// A folder like the resources with the level files of `levelFiles` in place of their own.
std::string MixedResources(const Options& o, const std::string& scratch) {
    // Without replacement levels the resource folder is used directly and nothing is linked.
    if (o.levelFiles.empty()) return o.resources;
    fs::path dir = fs::path(scratch) / "resources";
    fs::create_directories(dir);
    // Links the entries instead of copying them. Levels is left out because the link made after
    // the loop takes that name. The targets are made absolute since a relative one would be
    // resolved from the scratch folder, not from the working directory.
    for (const auto& e : fs::directory_iterator(o.resources))
        if (e.path().filename() != "Levels") fs::create_symlink(fs::absolute(e.path()), dir / e.path().filename());
    fs::create_symlink(fs::absolute(o.levelFiles), dir / "Levels");
    return dir.string();
}

// One play to run. The attempt counts from 0 and rises with each retry of a lost level.
struct Job {
    int level;
    uint64_t seed;
    int attempt;
};

/// Runs every play in its own child process, `jobs` at a time.
std::vector<LevelPlayer::Result> RunAll(const Options& o, const std::string& resources, const std::string& scratch) {
    // Jobs are taken from the back of this list, so it is filled in reverse: the lowest level and
    // seed start first, and a retry pushed later runs before the untouched levels.
    std::vector<Job> queue;
    for (int n = o.last; n >= o.first; --n)
        for (int s = o.seeds - 1; s >= 0; --s) queue.push_back({n, o.firstSeed + s, 0});
    std::map<pid_t, Job> running;
    std::vector<LevelPlayer::Result> done;
    // Parent and child both work out this path, so level and seed must identify a play. Retries
    // keep that true by adding the number of seeds: with seeds 1 to 8, a lost seed 3 is retried as
    // 11, then 19, which no other play of the level uses.
    auto file = [&](const Job& j) { return scratch + "/play-" + std::to_string(j.level) + "-" + std::to_string(j.seed); };
    while (!queue.empty() || !running.empty()) {
        // Fills the free slots, after which the code below waits for one child to end. The outer
        // loop also runs on while children are active, because a finished play may still queue a
        // retry.
        while (!queue.empty() && static_cast<int>(running.size()) < o.jobs) {
            Job j = queue.back();
            queue.pop_back();
            // A fork copies unwritten stdio buffers. Without these flushes the child's own flush
            // before it exits could print the parent's pending text a second time.
            std::fflush(stdout);
            std::fflush(stderr);
            pid_t pid = fork();
            if (pid == 0) {
                // The game's own console lines go to a file: the last one is kept if the play crashes.
                if (!std::freopen((file(j) + ".log").c_str(), "w", stderr)) _exit(3);
                // The alarm's default action kills the child by a signal, which the parent sees
                // through WIFSIGNALED.
                alarm(300);  // a play that hangs is ended and reported as crashed
                LevelPlayer::Options po;
                po.useBoosts = o.boosts;
                if (!o.screenshots.empty())
                    po.screenshot = o.screenshots + "/level-" + std::to_string(j.level) + "-" + std::to_string(j.seed) + ".png";
                LevelPlayer::Result r = LevelPlayer::PlayLevel(resources, j.level, j.seed, po);
                // The temporary stream closes at the end of this statement, so the record is on
                // file before _exit, which runs no destructors.
                std::ofstream(file(j)) << Line(r) << "\n";
                // _exit leaves out the stdio flush and the exit handlers copied from the parent,
                // so buffered output has to be written out by hand first.
                std::fflush(nullptr);
                _exit(0);
            }
            if (pid < 0) {
                std::perror("level_play: fork");
                std::exit(2);
            }
            running[pid] = j;
        }
        // Blocks until any one child ends, which frees a slot. The children finish in no fixed
        // order, so the pid is what leads back to the job.
        int status = 0;
        pid_t pid = wait(&status);
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        // Copied before the erase, which invalidates the iterator.
        Job j = it->second;
        running.erase(it);
        LevelPlayer::Result r;
        std::ifstream in(file(j));
        std::string text;
        // The order of the tests matters: the file is read only after a normal exit with status 0,
        // and parsed only if it held a line. Anything else counts as a crash, and a result is made
        // up from the job itself.
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::getline(in, text) && ParseLine(text, r))) {
            r = {};
            r.level = j.level;
            r.seed = j.seed;
            // WTERMSIG has a meaning only when a signal ended the child. An exit with another
            // status, such as the 3 given when the log can't be opened, is reported as plain
            // "crashed".
            r.error = WIFSIGNALED(status) ? "crashed (signal " + std::to_string(WTERMSIG(status)) + ")" : "crashed";
            // The last line of the child's log that isn't empty is often the best hint at what
            // went wrong, so it is added to the error.
            std::ifstream log(file(j) + ".log");
            std::string line, last;
            while (std::getline(log, line))
                if (!line.empty()) last = line;
            if (!last.empty()) r.error += ": " + last;
        }
        done.push_back(r);
        // Only a clean loss is retried; a play with an error stays as it is, so that another seed
        // can't hide it. With three tries the attempts are 0, 1 and 2, and the last queues nothing
        // more.
        if (!r.won && r.error.empty() && j.attempt + 1 < o.tries)
            queue.push_back({j.level, j.seed + static_cast<uint64_t>(o.seeds), j.attempt + 1});
    }
    // Puts the results in order of level and seed, so the reports don't depend on which child
    // finished first.
    std::sort(done.begin(), done.end(), [](const auto& a, const auto& b) {
        return a.level != b.level ? a.level < b.level : a.seed < b.seed;
    });
    return done;
}

// The figures of one level. While Summarise collects results the doubles hold sums; they become
// means only in its second loop.
struct Summary {
    int level = 0, plays = 0, wins = 0, threeStars = 0, errors = 0;
    double movesLeft = 0, stars = 0, score = 0, shots = 0;  // means: moves left, stars, score over wins
    LevelInfo info;
    double Rate() const { return plays ? static_cast<double>(wins) / plays : 0; }
};

std::vector<Summary> Summarise(const std::vector<LevelPlayer::Result>& results, const Options& o,
                               const std::string& resources) {
    // Collects by level first, then walks the requested range. A level without results still gets
    // an entry, with zero plays, so the output has one summary for each level in ascending order.
    std::map<int, Summary> by;
    for (const auto& r : results) {
        Summary& s = by[r.level];
        s.level = r.level;
        ++s.plays;
        s.shots += r.shots;
        if (!r.error.empty()) ++s.errors;
        if (r.won) {
            ++s.wins;
            s.movesLeft += r.movesLeft;
            s.stars += r.stars;
            s.score += r.score;
            s.threeStars += r.stars >= 3;
        }
    }
    std::vector<Summary> out;
    for (int n = o.first; n <= o.last; ++n) {
        Summary s = by[n];
        s.level = n;
        s.info = ReadInfo(resources + "/Levels/" + std::to_string(n) + ".txt");
        // Shots are averaged over all plays, but the next three over wins only. With 8 plays and 5
        // wins the shots are divided by 8 and the score by 5. The tests keep a level without plays
        // or wins at zero.
        if (s.plays) s.shots /= s.plays;
        if (s.wins) s.movesLeft /= s.wins, s.stars /= s.wins, s.score /= s.wins;
        out.push_back(s);
    }
    return out;
}

// A share of plays, as Rate gives it: 0.3 is 30 percentage points.
constexpr double kWall = 0.3;

// Writes the Markdown report: totals, one row a level, the walls, then the errors if there are
// any. The totals come from the raw counts, not from the mean of the levels' rates.
std::string Table(const std::vector<Summary>& sums, const std::vector<LevelPlayer::Result>& results) {
    std::ostringstream o;
    char buf[256];
    int wins = 0, plays = 0, three = 0;
    for (const auto& s : sums) wins += s.wins, plays += s.plays, three += s.threeStars;
    o << "# Levels played by the level player\n\n";
    std::snprintf(buf, sizeof buf, "%d plays, %d won (%.0f%%); three stars on %.0f%% of the wins.\n\n", plays, wins,
                  plays ? 100.0 * wins / plays : 0.0, wins ? 100.0 * three / wins : 0.0);
    o << buf;
    o << "| level | mode | specials | moves | plays | win rate | moves left (wins) | stars (wins) | 3 stars | score (wins) | shots | errors |\n";
    o << "|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const auto& s : sums) {
        std::snprintf(buf, sizeof buf, "| %d | %s | %s | %d | %d | %.0f%% | %.1f | %.2f | %d | %.0f | %.1f | %d |\n", s.level,
                      ModeName(s.info.mode), Specials(s.info).c_str(), s.info.moves, s.plays, 100 * s.Rate(), s.movesLeft,
                      s.stars, s.threeStars, s.score, s.shots, s.errors);
        o << buf;
    }
    // A wall: a level won far less often than the ten around it.
    std::string walls;
    // Compares each level with up to five on either side, leaving out itself and those without
    // plays. If the neighbours average 0.8, a rate of 0.4 is a wall and 0.55 is not. The start
    // index is tested before subtracting because size_t would wrap below zero; levels near the
    // ends have fewer neighbours.
    for (size_t i = 0; i < sums.size(); ++i) {
        double around = 0;
        int count = 0;
        for (size_t k = i >= 5 ? i - 5 : 0; k <= i + 5 && k < sums.size(); ++k)
            if (k != i && sums[k].plays) around += sums[k].Rate(), ++count;
        if (count && sums[i].plays && sums[i].Rate() < around / count - kWall)
            walls += (walls.empty() ? "" : ", ") + std::to_string(sums[i].level);
    }
    std::snprintf(buf, sizeof buf, "\nWalls (a win rate %.0f points or more below the mean of the ten levels around): %s.\n",
                  100 * kWall, walls.empty() ? "none" : walls.c_str());
    o << buf;
    bool any = false;
    for (const auto& r : results)
        if (!r.error.empty()) {
            // The heading is written with the first error found, so a run without errors has no
            // empty section.
            if (!any) o << "\n## Errors\n\n";
            any = true;
            o << "- level " << r.level << " seed " << r.seed << ": " << r.error << "\n";
        }
    return o.str();
}

/// A picture of plain shapes, written as SVG or as ImageMagick's drawing commands (MVG).
struct Chart {
    // One drawing step. The kind decides how v and text are read, and both writers index v without
    // checking its length, so shapes should be added through the methods below.
    struct Shape {
        enum Kind { Rect, Line, Poly, Dot, Text } kind;
        std::vector<double> v;  // rect x y w h; line x1 y1 x2 y2; poly x y ...; dot x y r; text x y
        std::string colour;
        double width = 1;
        std::string text;     // text: the words; line: a dash pattern ("4 3")
        bool middle = false;  // text centred on x (else starts at x, or ends there with `right`)
        bool right = false;
        double size = 13;
    };
    double w, h;
    // Both writers go through this in order, so a later shape covers an earlier one.
    std::vector<Shape> shapes;

    void Rect(double x, double y, double rw, double rh, const std::string& c) {
        shapes.push_back({Shape::Rect, {x, y, rw, rh}, c, 1, ""});
    }
    void Line(double x1, double y1, double x2, double y2, const std::string& c, const std::string& dash = "") {
        shapes.push_back({Shape::Line, {x1, y1, x2, y2}, c, 1, dash});
    }
    void Poly(std::vector<double> pts, const std::string& c, double width) {
        shapes.push_back({Shape::Poly, std::move(pts), c, width, ""});
    }
    // The ring is stored as the shape's width. Above 1 both writers draw a hollow circle with that
    // stroke; the default 0 gives a filled dot.
    void Dot(double x, double y, double r, const std::string& c, double ring = 0) {
        shapes.push_back({Shape::Dot, {x, y, r}, c, ring, ""});
    }
    void Text(double x, double y, const std::string& t, const std::string& c = "#222", double size = 13, bool middle = false,
              bool right = false) {
        Shape s{Shape::Text, {x, y}, c, 1, t, middle, right, size};
        shapes.push_back(s);
    }

    std::string Svg() const {
        std::ostringstream o;
        o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w
          << " " << h << "\" font-family=\"sans-serif\">\n";
        for (const Shape& s : shapes) {
            const auto& v = s.v;
            switch (s.kind) {
                case Shape::Rect:
                    o << "<rect x=\"" << v[0] << "\" y=\"" << v[1] << "\" width=\"" << v[2] << "\" height=\"" << v[3]
                      << "\" fill=\"" << s.colour << "\"/>\n";
                    break;
                case Shape::Line:
                    o << "<line x1=\"" << v[0] << "\" y1=\"" << v[1] << "\" x2=\"" << v[2] << "\" y2=\"" << v[3]
                      << "\" stroke=\"" << s.colour << "\"" << (s.text.empty() ? "" : " stroke-dasharray=\"" + s.text + "\"")
                      << "/>\n";
                    break;
                case Shape::Poly:
                    o << "<polyline fill=\"none\" stroke=\"" << s.colour << "\" stroke-width=\"" << s.width << "\" points=\"";
                    // Takes the numbers in pairs; with no points the loop doesn't run and the
                    // polyline is empty.
                    for (size_t i = 0; i + 1 < v.size(); i += 2) o << v[i] << "," << v[i + 1] << " ";
                    o << "\"/>\n";
                    break;
                case Shape::Dot:
                    o << "<circle cx=\"" << v[0] << "\" cy=\"" << v[1] << "\" r=\"" << v[2] << "\" "
                      << (s.width > 1 ? "fill=\"none\" stroke=\"" + s.colour + "\" stroke-width=\"" + std::to_string(s.width) + "\""
                                      : "fill=\"" + s.colour + "\"")
                      << "/>\n";
                    break;
                case Shape::Text:
                    o << "<text x=\"" << v[0] << "\" y=\"" << v[1] << "\" font-size=\"" << s.size << "\" fill=\"" << s.colour
                      << "\"" << (s.middle ? " text-anchor=\"middle\"" : s.right ? " text-anchor=\"end\"" : "") << ">"
                      << s.text << "</text>\n";
                    break;
            }
        }
        o << "</svg>\n";
        return o.str();
    }

    // MVG texts stand between single quotes, so a quote inside one would end it early. The chart's
    // title has such a case: "level's" is written as level\'s.
    static std::string Escaped(const std::string& t) {
        std::string out;
        for (char c : t) {
            if (c == '\'' || c == '\\') out += '\\';
            out += c;
        }
        return out;
    }

    // Draws the same shapes as Svg. Each one is wrapped in its own graphic context, so its colour,
    // stroke and font size don't carry over to the next.
    std::string Mvg() const {
        std::ostringstream o;
        o << "viewbox 0 0 " << w << " " << h << "\n";
        for (const Shape& s : shapes) {
            const auto& v = s.v;
            switch (s.kind) {
                case Shape::Rect:
                    // MVG wants two opposite corners where SVG wants a size: x 70 and width 22
                    // become 70 and 92.
                    o << "push graphic-context fill '" << s.colour << "' stroke none rectangle " << v[0] << "," << v[1] << " "
                      << v[0] + v[2] << "," << v[1] + v[3] << " pop graphic-context\n";
                    break;
                case Shape::Line:
                    o << "push graphic-context stroke '" << s.colour << "' stroke-width 1 fill none "
                      << (s.text.empty() ? "" : "stroke-dasharray " + s.text + " ") << "line " << v[0] << "," << v[1] << " "
                      << v[2] << "," << v[3] << " pop graphic-context\n";
                    break;
                case Shape::Poly:
                    // Line by line: ImageMagick strokes a polyline (and a path) closed.
                    o << "push graphic-context stroke '" << s.colour << "' stroke-width " << s.width
                      << " stroke-linecap round fill none";
                    for (size_t i = 2; i + 1 < v.size(); i += 2)
                        o << " line " << v[i - 2] << "," << v[i - 1] << " " << v[i] << "," << v[i + 1];
                    o << " pop graphic-context\n";
                    break;
                case Shape::Dot:
                    // The circle is given by its centre and a point on its rim, here the one a
                    // radius to the right.
                    o << "push graphic-context "
                      << (s.width > 1 ? "fill none stroke '" + s.colour + "' stroke-width " + std::to_string(s.width)
                                      : "stroke none fill '" + s.colour + "'")
                      << " circle " << v[0] << "," << v[1] << " " << v[0] + v[2] << "," << v[1] << " pop graphic-context\n";
                    break;
                case Shape::Text:
                    o << "push graphic-context stroke none fill '" << s.colour << "' font-size " << s.size << " text-anchor "
                      << (s.middle ? "middle" : s.right ? "end" : "start") << " text " << v[0] << "," << v[1] << " '" << Escaped(s.text)
                      << "' pop graphic-context\n";
                    break;
            }
        }
        return o.str();
    }
};

/// The curve: levels across; win rate, the share of moves left on a win and the three-star share up.
Chart Curve(const std::vector<Summary>& sums) {
    // The margins leave a plot of 1300 by 420 for the curves; the tick labels, the axis title and
    // the key go into the bottom margin.
    Chart ch{1400, 560, {}};
    const double left = 70, right = 30, top = 50, bottom = 90;
    const double pw = ch.w - left - right, ph = ch.h - top - bottom;
    const int n0 = sums.empty() ? 1 : sums.front().level, n1 = sums.empty() ? 1 : sums.back().level;
    // Spreads the levels evenly over the plot: for 1 to 90, level 1 is at 70 and level 90 at 1370.
    // A single level has no span to divide by and goes to the middle, at 720.
    auto X = [&](double level) { return left + (n1 > n0 ? (level - n0) / (n1 - n0) : 0.5) * pw; };
    // Picture coordinates grow downwards, so a share of 1 is at the top (50) and 0 at the bottom
    // (470). Shares outside that range are held at the edge.
    auto Y = [&](double share) { return top + (1 - std::clamp(share, 0.0, 1.0)) * ph; };
    ch.Rect(0, 0, ch.w, ch.h, "#ffffff");
    ch.Text(left, 30, "Levels played: win rate, moves left on a win (share of the level's moves), wins with three stars",
            "#222", 18);
    // Modes: shaded columns for the Rounded and CleanAll levels.
    const double colW = pw / std::max(1, n1 - n0);
    // Drawn before the grid and the curves so that they stay visible on top. Mode 0, Vertical,
    // gets no shading.
    for (const auto& s : sums)
        if (s.info.mode) ch.Rect(X(s.level) - colW / 2, top, colW, ph, s.info.mode == 1 ? "#efe4ff" : "#e4f4ff");
    for (int g = 0; g <= 10; ++g) {
        ch.Line(left, Y(g / 10.0), left + pw, Y(g / 10.0), "#cccccc");
        ch.Text(left - 8, Y(g / 10.0) + 4, std::to_string(g * 10) + "%", "#222", 13, false, true);
    }
    // Labels every fifth level, and the first one whatever its number.
    for (int n = n0; n <= n1; ++n)
        if (n % 5 == 0 || n == n0) {
            ch.Line(X(n), top + ph, X(n), top + ph + 6, "#999999");
            ch.Text(X(n), top + ph + 22, std::to_string(n), "#222", 13, true);
        }
    // Where each special bubble first shows.
    std::set<std::string> seen;
    // The summaries are in ascending order and insert reports true only for a new word, so each
    // kind is marked once, at its first level within the range played. A run of levels 50 to 60
    // can therefore mark stones at 50.
    for (const auto& s : sums) {
        std::istringstream words(Specials(s.info));
        std::string w;
        while (words >> w)
            if (seen.insert(w).second) {
                ch.Line(X(s.level), top, X(s.level), top + ph, "#bb5555", "4 3");
                // The size has already grown by the new word, so it flips between odd and even
                // with each label. The labels alternate between two heights, 78 and 64, which
                // keeps close neighbours from overlapping.
                ch.Text(X(s.level) + 3, top + 14 + 14.0 * (seen.size() % 2), w, "#bb5555");
            }
    }
    // The shares of wins have no point at a level never won.
    auto series = [&](const std::string& colour, double width, bool ofWins, auto value) {
        std::vector<double> pts;
        // Skipped levels leave no gap: the line joins the points on both sides. The value function
        // isn't called for them either, which the three-star series relies on, as it divides by
        // the wins.
        for (const auto& s : sums)
            if (s.wins || !ofWins) pts.insert(pts.end(), {X(s.level), Y(value(s))});
        ch.Poly(pts, colour, width);
        for (size_t i = 0; i + 1 < pts.size(); i += 2) ch.Dot(pts[i], pts[i + 1], 3, colour);
    };
    series("#2a6fd6", 2.5, false, [](const Summary& s) { return s.Rate(); });
    // Both figures are per level: a mean of 7 moves left on a level of 35 is drawn at 20%.
    series("#e08a1e", 2, true, [](const Summary& s) { return s.info.moves ? s.movesLeft / s.info.moves : 0.0; });
    series("#3a9a3a", 1.2, true, [](const Summary& s) { return static_cast<double>(s.threeStars) / s.wins; });
    // A level never won is ringed in red on the axis.
    for (const auto& s : sums)
        if (s.plays && !s.wins) ch.Dot(X(s.level), Y(0), 6, "#ff0000", 2);
    struct Key {
        const char* colour;
        const char* text;
    };
    const Key keys[] = {{"#2a6fd6", "win rate"},
                        {"#e08a1e", "moves left on a win / moves"},
                        {"#3a9a3a", "wins with three stars"},
                        {"#efe4ff", "Rounded level"},
                        {"#e4f4ff", "CleanAll level"},
                        {"#ff0000", "never won"}};
    // Lays the key out from left to right. There are no font metrics here, so a text's width is
    // estimated at 7.5 a character: "win rate" has 8, which moves the next entry on by 120.
    double kx = left, ky = ch.h - 30;
    for (const auto& k : keys) {
        ch.Rect(kx, ky - 9, 22, 10, k.colour);
        ch.Text(kx + 28, ky, k.text);
        kx += 60 + 7.5 * std::string(k.text).size();
    }
    ch.Text(left + pw / 2, top + ph + 42, "level", "#222", 13, true);
    return ch;
}

// Takes "5" as 5 to 5 and "5-10" as it reads. An empty part makes stoi throw, so "-5" and "5-" are
// refused. The outputs may have changed even when it returns false, so the caller must not go on
// with them.
bool ParseRange(const std::string& v, int& a, int& b) {
    auto dash = v.find('-');
    try {
        a = std::stoi(v.substr(0, dash));
        b = dash == std::string::npos ? a : std::stoi(v.substr(dash + 1));
    } catch (const std::exception&) {
        return false;
    }
    return a >= 1 && b >= a;
}

// Returns 2 for main to pass on, which keeps a wrong command line apart from status 1, a failed
// run.
int Usage() {
    std::fputs("usage: level_play [--levels A-B] [--seeds N] [--first-seed S] [--tries T] [--jobs J] [--boosts]\n"
               "                  [--resources DIR] [--level-files DIR] [--out DIR] [--screenshots DIR] [--require-win]\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on, so the loop doesn't read the value as an option. At the end of the line it
        // gives an empty text, which the number options refuse: stoi throws and the handler below
        // prints the usage.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        try {
            if (a == "--levels") {
                if (!ParseRange(value(), o.first, o.last)) return Usage();
            } else if (a == "--seeds") o.seeds = std::stoi(value());
            else if (a == "--first-seed") o.firstSeed = std::stoull(value());
            else if (a == "--tries") o.tries = std::stoi(value());
            else if (a == "--jobs") o.jobs = std::stoi(value());
            else if (a == "--resources") o.resources = value();
            else if (a == "--level-files") o.levelFiles = value();
            else if (a == "--out") o.out = value();
            else if (a == "--screenshots") o.screenshots = value();
            else if (a == "--boosts") o.boosts = true;
            else if (a == "--require-win") o.requireWin = true;
            else if (a == "--help" || a == "-h") {
                Usage();
                return 0;
            } else return Usage();
        } catch (const std::exception&) {
            return Usage();
        }
    }
    // Without seeds the queue would be empty, and without jobs no child would ever start.
    if (o.seeds < 1 || o.tries < 1 || o.jobs < 1) return Usage();
    // Set before RunAll forks, since each child starts from a copy of this process's state.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    // The process id keeps runs going on at the same time out of each other's files.
    fs::path scratch = fs::temp_directory_path() / ("level_play-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    std::string resources = MixedResources(o, scratch.string());
    std::vector<LevelPlayer::Result> results = RunAll(o, resources, scratch.string());
    // Must come before the scratch folder is removed, because with --level-files the level files
    // are read through the links in it.
    std::vector<Summary> sums = Summarise(results, o, resources);
    std::error_code ec;
    // Removes the links themselves, not the folders they point to. With the error code given, a
    // failed cleanup doesn't throw and the report is still written.
    fs::remove_all(scratch, ec);

    std::string table = Table(sums, results);
    std::fputs(table.c_str(), stdout);
    if (!o.out.empty()) {
        fs::create_directories(o.out);
        std::ofstream(o.out + "/levels.md") << table;
        std::ofstream csv(o.out + "/levels.csv");
        csv << "level,seed,won,moves,moves_left,stars,score,shots,swaps,frames,logged_errors,error\n";
        for (const auto& r : results) csv << Line(r) << "\n";
        Chart curve = Curve(sums);
        std::ofstream(o.out + "/levels.svg") << curve.Svg();
        std::ofstream(o.out + "/levels.mvg") << curve.Mvg();
    }
    int status = 0;
    for (const auto& r : results)
        if (!r.error.empty()) status = 1;
    // Looks at the level as a whole: one win among its seeds and retries is enough. A level
    // without any plays counts as not won.
    if (o.requireWin)
        for (const auto& s : sums)
            if (!s.wins) {
                std::fprintf(stderr, "level %d was never won in %d plays\n", s.level, s.plays);
                status = 1;
            }
    return status;
}
