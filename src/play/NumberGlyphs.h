// Numbers drawn with the game's number fonts: a folder of pictures, one per character
// ("Sprites/Fonts/Blue/0" .. "9", "plus" for '+', "x" for 'x'). On a screen canvas the characters
// are images, elsewhere sprites in the world, centred on the object. On an object with a Text the
// glyphs follow that text: while its font names a number font they show the text in its place
// (with the text's alpha), otherwise the text shows as it is.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

class NumberGlyphs : public engine::Component {
public:
    std::string text;
    /// The font folder ("Sprites/Fonts/MyFont"); see IsNumberFont.
    std::string font;
    /// Character height: world units, or canvas units on a screen canvas (there the text's
    /// rectangle height when 0).
    float height = 0;
    engine::Color color = engine::Color::White();
    int sortingOrder = 60;

    /// Whether `font` names a folder of number pictures.
    static bool IsNumberFont(const std::string& font);
    /// The picture name of a character ("" when the fonts have none).
    static std::string GlyphName(char c);
    /// Reads every character picture of a number font now, so that the first number shown in it
    /// reads no file.
    static void LoadFont(const std::string& font);

    void LateUpdate() override;
    /// Makes the objects of `count` characters ahead, hidden until a text shows on them.
    void MakeGlyphs(int count);
    /// The characters drawn now (tests).
    int shownGlyphs() const;

private:
    /// IsNumberFont, asked again only when the font changes.
    bool NumberFont(const std::string& font);
    void Follow();
    void Rebuild();
    /// A new character object under this one: an image on a screen canvas, else a sprite.
    engine::Object* NewGlyph();
    std::string shownText_, shownFont_;
    float shownHeight_ = -1;
    std::string checkedFont_;
    bool checkedIsNumber_ = false;
    std::vector<engine::Ref<engine::Object>> glyphs_;
};
