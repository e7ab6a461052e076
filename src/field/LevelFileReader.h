// The level file reader: one text file a level ("Levels/N"), lines of "MODE m", "SIZE c/r",
// "LIMIT k/n", "COLOR LIMIT n", "STARS s1/s2/s3" and rows of cell codes, read into LevelData.
// A broken file stops the reading and is reported with its line: a value that is not a number, too
// few values, a mode outside 0-3, SIZE other than 11 columns and at least one row, a row before
// SIZE, LIMIT moves outside 1-9999, no rows, rows with no bubble, or fewer rows than SIZE gives
// (a file cut short). A code outside 0-16 or outside the map is skipped with a warning (the first
// few one by one, then a count). A UTF-8 byte order mark is skipped and CR LF or a lone CR ends a
// line as LF does. The map is cleared before each read, so no earlier level shows through.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shared/Enums.h"

class LevelFileReader {
public:
    /// Values of the file kept by the field builder.
    int maxCols = 0;
    int maxRows = 0;
    LIMIT limitType = LIMIT::MOVES;

    /// Set when the read stopped: the message names the source and the line.
    std::string error;
    int errorLine = 0;
    /// Codes skipped (the first few, then a count line), colour limits capped.
    std::vector<std::string> warnings;
    /// Rows read, and the codes written (for the level checker).
    int rowLines = 0;

    /// Reads `mapText` into LevelData; false when the text is broken (see `error`).
    bool Read(const std::string& mapText, const std::string& source);

    /// The text of "Levels/N", or none with `error` naming the missing file.
    static std::optional<std::string> LoadFile(int level, std::string& error);
    /// The file that "Levels/N" is read from (the resource name when there is none).
    static std::string FilePath(int level);
    /// The text without a byte order mark, every line ended by a line feed.
    static std::string Normalise(const std::string& text);

    /// Lines (after Normalise); blank lines dropped.
    static std::vector<std::string> SplitLines(const std::string& text);
    /// The numbers of a keyword line: every occurrence of the keyword removed, the rest split at
    /// "/" (empty parts skipped); false with `error` set when fewer than `needed` numbers are there.
    static bool KeywordValues(const std::string& line, const std::string& keyword, size_t needed,
                              std::vector<int>& values, std::string& error);
    /// A decimal integer with an optional sign and surrounding white space.
    static bool ParseInt(std::string_view text, int& out);

private:
    bool Fail(const std::string& source, int line, const std::string& text);
    int warningCount = 0;
    void Warn(const std::string& source, int line, const std::string& text);
};
