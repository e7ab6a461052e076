// The number fonts: whether a folder holds number pictures is kept once known, and the kept
// answer must be the folder's own, for each resource root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/resources.h"
#include "play/NumberGlyphs.h"

namespace {

namespace fs = std::filesystem;

bool InFolder(const std::string& font) {
    return !font.empty() && engine::Resources::Exists(font + "/0", {".svg", ".png"});
}

TEST(NumberFonts, TheKeptAnswerIsTheFoldersForEachRoot) {
    const std::string shipped = engine::Resources::Root();
    const fs::path other = fs::temp_directory_path() / ("number_fonts_" + std::to_string(::getpid()));
    fs::create_directories(other / "Fonts/Only");
    std::ofstream(other / "Fonts/Only/0.png") << "x";

    const char* fonts[] = {"Sprites/Fonts/Blue",  "Sprites/Fonts/MyFont", "Sprites/Fonts/Yellow",
                           "Sprites/Fonts",       "Sprites/Fonts/Blue/0", "Sprites/Fonts/Missing",
                           "../Sprites/Fonts/Red", "Fonts/Only",          ""};
    // Asked twice under each root, the second time from what is kept; the shipped root again last.
    for (const std::string& root : {shipped, other.string(), shipped}) {
        engine::Resources::SetRoot(root);
        for (int pass = 0; pass < 2; ++pass)
            for (const char* font : fonts)
                EXPECT_EQ(NumberGlyphs::IsNumberFont(font), InFolder(font)) << root << " " << font << " " << pass;
    }
    EXPECT_TRUE(NumberGlyphs::IsNumberFont("Sprites/Fonts/Blue"));
    engine::Resources::SetRoot(shipped);
    fs::remove_all(other);
}

}  // namespace
