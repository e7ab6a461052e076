/*
 * Reads level files: finds the text, evens out its line ends and fills LevelData from keyword
 * lines and rows of cell codes. Read goes through the text line by line; each line is either a
 * keyword line, whose values KeywordValues splits, or a row for the map. A broken line stops the
 * reading through Fail, while a code that is only out of range is skipped through Warn. After the
 * last line Read checks that the level is complete and chooses default colours if the rows named
 * none.
 */
#include "field/LevelFileReader.h"

#include <algorithm>
#include <charconv>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "field/LevelData.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool HasColorValue(BallColor c) {
    for (auto& [key, value] : LevelData::colorsDict)
        if (value == c) return true;
    return false;
}

constexpr int kMaxDefaultColors = 5;
// The field is 11 cells wide; the builder reads the map in rows of 11.
constexpr int kFieldColumns = 11;
// More moves than any level gives, and far from what the state's counters hold.
constexpr int kMaxMoves = 9999;
// Skipped codes logged one by one before the rest are only counted.
constexpr int kWarningsShown = 5;
constexpr const char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

// The file is looked for before loading, so a missing one gives an error that names the full place
// searched.
std::optional<std::string> LevelFileReader::LoadFile(int level, std::string& error) {
    std::string path = LevelData::LevelPath(level);
    if (!engine::Resources::Exists(path, {".txt"})) {
        error = "level file \"" + path + "\" is missing (looked for " + engine::Resources::Root() + "/" + path + ".txt)";
        return std::nullopt;
    }
    return engine::Resources::LoadText(path);
}

// Falls back to the resource path when no file is found, so the result still names the level.
std::string LevelFileReader::FilePath(int level) {
    std::string path = LevelData::LevelPath(level);
    std::string file = engine::Resources::Resolve(path, {".txt"});
    return file.empty() ? path : file;
}

std::string LevelFileReader::Normalise(const std::string& text) {
    // The mark is three bytes long; left in place it would keep a keyword on the first line from
    // being recognised.
    std::string out = text.starts_with(kByteOrderMark) ? text.substr(3) : text;
    // CR LF and a lone CR (as some editors write) both end a line.
    size_t w = 0;
    // Compacts in place: w never overtakes r, so no character is overwritten before it is read.
    // "A\r\nB" shrinks from four characters to three.
    for (size_t r = 0; r < out.size(); ++r) {
        if (out[r] == '\r') {
            out[w++] = '\n';
            if (r + 1 < out.size() && out[r + 1] == '\n') ++r;
        } else {
            out[w++] = out[r];
        }
    }
    out.resize(w);
    return out;
}

std::vector<std::string> LevelFileReader::SplitLines(const std::string& raw) {
    const std::string text = Normalise(raw);
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets the piece after a final line end through as an empty line, which is then dropped
    // like other blank lines; start ends up past the size and stops the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!Trim(line).empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool LevelFileReader::ParseInt(std::string_view text, int& out) {
    text = Trim(text);
    // from_chars takes a minus sign but no plus, so one plus is removed here, and a second sign
    // after it is refused.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
    }
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "12x" fails, and so does a number too large for int.
    return ec == std::errc() && end == text.data() + text.size();
}

// Removes the keyword and splits the rest at slashes, so "STARS 100/200/300" gives 100, 200 and
// 300. Empty parts are passed over, and values beyond `needed` are kept without complaint.
bool LevelFileReader::KeywordValues(const std::string& line, const std::string& keyword, size_t needed,
                                    std::vector<int>& values, std::string& error) {
    std::string rest = line;
    for (size_t at = rest.find(keyword); at != std::string::npos; at = rest.find(keyword, at))
        rest.erase(at, keyword.size());
    std::string_view body = Trim(rest);
    values.clear();
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('/', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view part = body.substr(start, end - start);
        if (!Trim(part).empty()) {
            int v = 0;
            if (!ParseInt(part, v)) {
                error = engine::Log::Quote(Trim(part)) + " is not a number";
                return false;
            }
            values.push_back(v);
        }
        start = end + 1;
    }
    if (values.size() < needed) {
        error = keyword + " needs " + std::to_string(needed) + " value" + (needed > 1 ? "s" : "");
        return false;
    }
    return true;
}

// Returns false so that Read can record the error and leave in one statement.
bool LevelFileReader::Fail(const std::string& source, int line, const std::string& text) {
    errorLine = line;
    error = "level file \"" + source + "\" line " + std::to_string(line) + ": " + text;
    return false;
}

void LevelFileReader::Warn(const std::string& source, int line, const std::string& text) {
    // A flood of bad codes (a damaged or foreign file) logs its first few and a count.
    if (++warningCount > kWarningsShown) return;
    std::string message = "level file \"" + source + "\" line " + std::to_string(line) + ": " + text;
    engine::Log::Warning(message);
    warnings.push_back(std::move(message));
}

// LevelData is written while the lines are read, so after a false result it may hold part of the
// new level; its contents count only after true. Warnings do not make the result false.
bool LevelFileReader::Read(const std::string& rawText, const std::string& source) {
    error.clear();
    errorLine = 0;
    warnings.clear();
    warningCount = 0;
    rowLines = 0;
    const std::string mapText = Normalise(rawText);
    int sizeLine = 0, lastLine = 0, firstRowLine = 0;
    bool anyBubble = false;
    LevelData::map.fill(0);
    LevelData::colorsDict.clear();
    int colorCounter = 0;
    int colorLine = 0;

    int lineNumber = 0;
    size_t start = 0;
    while (start <= mapText.size()) {
        size_t end = mapText.find('\n', start);
        if (end == std::string::npos) end = mapText.size();
        std::string line = mapText.substr(start, end - start);
        start = end + 1;
        // Blank lines are counted too, so the numbers in messages match the lines of the file.
        ++lineNumber;
        if (Trim(line).empty()) continue;
        lastLine = lineNumber;

        std::vector<int> v;
        std::string why;
        // Gives 0 when the line does not start with the prefix, 1 when its values were read into
        // v, and -1 when they are bad, with the reason in `why`. The chain below stops at the
        // first answer other than 0.
        auto keyword = [&](const char* prefix, const char* name, size_t needed) {
            if (!line.starts_with(prefix)) return 0;
            return KeywordValues(line, name, needed, v, why) ? 1 : -1;
        };
        int k;
        if ((k = keyword("MODE ", "MODE", 1)) != 0) {
            if (k < 0) return Fail(source, lineNumber, why);
            if (v[0] < 0 || v[0] > 3) return Fail(source, lineNumber, "MODE " + std::to_string(v[0]) + " is not a mode");
            LevelData::Mode(static_cast<ModeGame>(v[0]));
        } else if ((k = keyword("SIZE ", "SIZE", 2)) != 0) {
            if (k < 0) return Fail(source, lineNumber, why);
            if (v[0] <= 0) return Fail(source, lineNumber, "SIZE needs at least one column");
            if (v[0] != kFieldColumns)
                return Fail(source, lineNumber, "SIZE has " + std::to_string(v[0]) + " columns; the field is " +
                                                    std::to_string(kFieldColumns) + " wide");
            if (v[1] <= 0) return Fail(source, lineNumber, "SIZE needs at least one row");
            maxCols = v[0];
            maxRows = v[1];
            sizeLine = lineNumber;
        } else if ((k = keyword("LIMIT ", "LIMIT", 2)) != 0) {
            if (k < 0) return Fail(source, lineNumber, why);
            // The first value is the kind of limit, the second the number of moves; only the moves
            // are checked for range.
            if (v[1] < 1 || v[1] > kMaxMoves)
                return Fail(source, lineNumber, "LIMIT of " + std::to_string(v[1]) + " moves: a level gives 1 to " +
                                                    std::to_string(kMaxMoves));
            limitType = static_cast<LIMIT>(v[0]);
            LevelData::LimitAmount(static_cast<float>(v[1]));
        } else if ((k = keyword("COLOR LIMIT ", "COLOR LIMIT", 1)) != 0) {
            // The LIMIT branch above does not catch this line, because a prefix must stand at the
            // very start.
            if (k < 0) return Fail(source, lineNumber, why);
            LevelData::colors = v[0];
            colorLine = lineNumber;
        } else if ((k = keyword("STARS ", "STARS", 3)) != 0) {
            if (k < 0) return Fail(source, lineNumber, why);
            LevelData::star1 = v[0];
            LevelData::star2 = v[1];
            LevelData::star3 = v[2];
        } else {
            // A row of codes: the k-th code of row line i lands at maxCols * i + k.
            if (maxCols <= 0) return Fail(source, lineNumber, "a row before SIZE");
            if (!firstRowLine) firstRowLine = lineNumber;
            std::string_view rest = line;
            int col = 0;
            while (true) {
                while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
                if (rest.empty()) break;
                size_t cut = rest.find(' ');
                std::string_view token = rest.substr(0, cut);
                rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut);
                // Only spaces separate codes. A tab stays in its token: at the edge it is trimmed,
                // alone it is skipped, and between two digits it makes the code unreadable.
                if (Trim(token).empty()) continue;
                int code = 0;
                if (!ParseInt(token, code))
                    return Fail(source, lineNumber, engine::Log::Quote(Trim(token)) + " is not a cell code");
                long long pos = static_cast<long long>(maxCols) * rowLines + col;
                // Counted before the checks, so a skipped code still uses up its column and the
                // codes after it stay in place.
                ++col;
                if (code < 0 || code > static_cast<int>(BallColor::soap)) {
                    Warn(source, lineNumber, "cell code " + std::to_string(code) + " skipped: not a bubble kind");
                    continue;
                }
                if (pos < 0 || pos >= LevelData::kCells) {
                    Warn(source, lineNumber, "cell code skipped: row " + std::to_string(rowLines) + " column " +
                                                 std::to_string(col - 1) + " lies outside the map");
                    continue;
                }
                // Codes 1 to 5 are the plain colours, and each gets the next key when first seen:
                // a row 3 0 3 1 gives key 0 to code 3 and key 1 to code 1.
                if (code >= 1 && code <= 5 && !HasColorValue(static_cast<BallColor>(code)))
                    LevelData::colorsDict[colorCounter++] = static_cast<BallColor>(code);
                LevelData::map[pos] = code;
                anyBubble = anyBubble || code != 0;
            }
            ++rowLines;
        }
    }
    // With eight bad codes, five were logged one by one and this line reports the other three.
    if (warningCount > kWarningsShown) {
        std::string message = "level file \"" + source + "\": " + std::to_string(warningCount - kWarningsShown) +
                              " more cell codes skipped";
        engine::Log::Warning(message);
        warnings.push_back(std::move(message));
    }

    // A file with nothing to play, or one cut short, is broken: it would be won (or lost) at once.
    if (rowLines == 0) return Fail(source, std::max(lastLine, 1), "no rows of bubbles");
    if (!anyBubble) return Fail(source, firstRowLine, "the rows hold no bubble");
    // Only too few rows are an error; rows beyond the number in SIZE are accepted.
    if (rowLines < maxRows)
        return Fail(source, lastLine, "the file ends after " + std::to_string(rowLines) + " of the " +
                                          std::to_string(maxRows) + " rows that SIZE (line " +
                                          std::to_string(sizeLine) + ") gives");

    if (LevelData::colorsDict.empty()) {
        // No plain colour in the rows: yellow, red and distinct random picks of the other three.
        int wanted = LevelData::colors;
        // The cap also lets the picking below end: five colours need three picks, as many as
        // kOthers holds, and a fourth would never find a free one.
        if (wanted > kMaxDefaultColors) {
            Warn(source, colorLine, "COLOR LIMIT " + std::to_string(wanted) + " capped at 5");
            wanted = kMaxDefaultColors;
        }
        LevelData::colorsDict[0] = BallColor::yellow;
        LevelData::colorsDict[1] = BallColor::red;
        static constexpr BallColor kOthers[] = {BallColor::blue, BallColor::green, BallColor::violet};
        // A limit of 4 makes two picks, under the keys 2 and 3; a limit of 2 or less leaves just
        // yellow and red.
        for (int j = 0; j < wanted - 2; ++j) {
            // Yellow is already in the set, so the loop below is sure to draw at least once.
            BallColor candidate = BallColor::yellow;
            while (HasColorValue(candidate)) candidate = kOthers[engine::Random::Range(0, 3)];
            LevelData::colorsDict[j + 2] = candidate;
        }
    }
    return true;
}
