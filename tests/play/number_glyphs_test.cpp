// The number fonts: whether a folder holds number pictures is kept once known, and the kept
// answer must be the folder's own, for each resource root; characters made ahead show a number
// as new ones do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "play/NumberGlyphs.h"

namespace {

namespace fs = std::filesystem;
using engine::Object;

// The folder's own answer, worked out afresh on each call, against which the kept one is measured.
// An empty name is refused first, since it would otherwise ask for "/0".
bool InFolder(const std::string& font) {
    return !font.empty() && engine::Resources::Exists(font + "/0", {".svg", ".png"});
}

TEST(NumberFonts, TheKeptAnswerIsTheFoldersForEachRoot) {
    const std::string shipped = engine::Resources::Root();
    // The process id keeps test runs going on side by side out of each other's folder.
    const fs::path other = fs::temp_directory_path() / ("number_fonts_" + std::to_string(::getpid()));
    fs::create_directories(other / "Fonts/Only");
    // One byte is enough, as InFolder asks only whether the picture exists. The unnamed stream
    // closes at the end of this statement, so the file is there before the first question.
    std::ofstream(other / "Fonts/Only/0.png") << "x";

    // Besides plain font folders the list has the folder above them, a picture's own path (which
    // asks for "Blue/0/0"), a path that climbs out of the root, and a folder made above under the
    // temporary root.
    const char* fonts[] = {"Sprites/Fonts/Blue",  "Sprites/Fonts/MyFont", "Sprites/Fonts/Yellow",
                           "Sprites/Fonts",       "Sprites/Fonts/Blue/0", "Sprites/Fonts/Missing",
                           "../Sprites/Fonts/Red", "Fonts/Only",          ""};
    // Asked twice under each root, the second time from what is kept; the shipped root again last.
    for (const std::string& root : {shipped, other.string(), shipped}) {
        // The root changes while the same names are asked again, so an answer kept by name alone
        // would be carried into a root where it is wrong.
        engine::Resources::SetRoot(root);
        for (int pass = 0; pass < 2; ++pass)
            for (const char* font : fonts)
                EXPECT_EQ(NumberGlyphs::IsNumberFont(font), InFolder(font)) << root << " " << font << " " << pass;
    }
    // The comparisons above would also hold if both sides said no to everything; this needs one
    // real yes.
    EXPECT_TRUE(NumberGlyphs::IsNumberFont("Sprites/Fonts/Blue"));
    engine::Resources::SetRoot(shipped);
    fs::remove_all(other);
}

TEST(NumberGlyphs, CharactersMadeAheadShowANumberAsNewOnesDo) {
    engine::Engine eng;
    Object* canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // A screen label (following its text) and a world number, each once with characters made
    // ahead and once without.
    auto screen = [&] {
        Object* o = engine::CreateObject("Label", canvas->transform());
        o->AddComponent<engine::RectTransform>()->sizeDelta = {120, 50};
        o->AddComponent<engine::Text>()->font = "Sprites/Fonts/Blue";
        return o->AddComponent<NumberGlyphs>();
    };
    // A world number has no Text beside it, so its text and font are set on the component itself.
    auto world = [] {
        auto* n = engine::CreateObject("Number")->AddComponent<NumberGlyphs>();
        n->font = "Sprites/Fonts/Red";
        n->height = 0.5f;
        return n;
    };
    // What shows, and that each picture is the font's own.
    auto shown = [](NumberGlyphs* n) {
        // Writes each showing character as position, width and picture name: one at x 12 and 20
        // wide with picture 4 reads "12.000000/20.000000=4 ". World characters add "#" and their
        // sorting order.
        std::string out;
        for (engine::Transform* t : n->transform()->children()) {
            Object* g = t->gameObject();
            // Characters that wait unused are hidden children; counting them would make the two
            // numbers differ though they look the same.
            if (!g->activeSelf()) continue;
            std::shared_ptr<engine::Sprite> sprite;
            if (auto* image = g->GetComponent<engine::Image>()) {
                const auto* rt = g->GetComponent<engine::RectTransform>();
                sprite = image->sprite;
                out += std::to_string(rt->anchoredPosition().x) + "/" + std::to_string(rt->sizeDelta.x);
            } else if (auto* look = g->GetComponent<engine::SpriteRenderer>()) {
                sprite = look->sprite;
                out += std::to_string(t->localPosition().x) + "/" + std::to_string(look->size ? look->size->x : -1) +
                       "#" + std::to_string(look->sortingOrder);
            }
            const std::string name = sprite ? sprite->name() : "none";
            // Compares the pointers, so the character must hold the very sprite that loading
            // gives, not just one of the same name.
            EXPECT_EQ(sprite, engine::Sprite::Load(n->font + "/" + name)) << n->font << " " << name;
            out += "=" + name + " ";
        }
        return out;
    };
    struct Step {
        const char* text;
        const char* font;
    };
    for (bool onScreen : {true, false}) {
        SCOPED_TRACE(onScreen ? "screen" : "world");
        NumberGlyphs* fresh = onScreen ? screen() : world();
        NumberGlyphs* ahead = onScreen ? screen() : world();
        // Four is fewer than the six characters of "123456", so the steps cover both using what
        // was made ahead and running out of it.
        ahead->MakeGlyphs(4);
        eng.Run(1);
        EXPECT_EQ(shown(ahead), "") << "nothing shows before a text";
        // The same two numbers go through all steps, so leftovers count: going from "123456" to
        // "+7" must hide four characters, and the empty text must hide the rest.
        for (const Step& step : {Step{"40", "Sprites/Fonts/Blue"}, Step{"123456", "Sprites/Fonts/Blue"},
                                 Step{"+7", "Sprites/Fonts/Green"}, Step{"x2", "Sprites/Fonts/Green"},
                                 Step{"40", "Sprites/Fonts/Yellow"}, Step{"", "Sprites/Fonts/Yellow"}}) {
            SCOPED_TRACE(std::string(step.text) + " " + step.font);
            for (NumberGlyphs* n : {fresh, ahead}) {
                if (auto* label = n->GetComponent<engine::Text>()) label->text = step.text, label->font = step.font;
                else n->text = step.text, n->font = step.font;
            }
            eng.Run(1);
            EXPECT_EQ(shown(ahead), shown(fresh));
            // Two numbers that both draw nothing would pass the comparison above, so an empty
            // picture is accepted just for the empty text.
            EXPECT_EQ(shown(fresh).empty(), !*step.text) << "each number draws";
            EXPECT_EQ(ahead->shownGlyphs(), fresh->shownGlyphs());
        }
    }
}

}  // namespace
