// The level file reader: one text file a level ("Levels/N"), lines of "MODE m", "SIZE c/r",
// "LIMIT k/n", "COLOR LIMIT n", "STARS s1/s2/s3" and rows of cell codes, read into LevelData.
// A broken file (a value that is not a number, too few values, a mode outside 0-3, a row before
// SIZE) stops the reading and is reported with its line; a code outside 0-16 or outside the map is
// skipped with a warning. The map is cleared before each read, so no earlier level shows through.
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
    /// Codes skipped, colour limits capped.
    std::vector<std::string> warnings;
    /// Rows read, and the codes written (for the level checker).
    int rowLines = 0;

    /// Reads `mapText` into LevelData; false when the text is broken (see `error`).
    bool Read(const std::string& mapText, const std::string& source);

    /// The text of "Levels/N", or none with `error` naming the missing file.
    static std::optional<std::string> LoadFile(int level, std::string& error);

    /// Lines at line feeds; blank lines dropped.
    static std::vector<std::string> SplitLines(const std::string& text);
    /// The numbers of a keyword line: every occurrence of the keyword removed, the rest split at
    /// "/" (empty parts skipped); false with `error` set when fewer than `needed` numbers are there.
    static bool KeywordValues(const std::string& line, const std::string& keyword, size_t needed,
                              std::vector<int>& values, std::string& error);
    /// A decimal integer with an optional sign and surrounding white space.
    static bool ParseInt(std::string_view text, int& out);

private:
    bool Fail(const std::string& source, int line, const std::string& text);
    void Warn(const std::string& source, int line, const std::string& text);
};
