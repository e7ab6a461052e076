// UI text drawn with SDL2_ttf (DejaVu fonts unless a font file is named): colour, size, bold,
// alignment in its rectangle, wrapping to the rectangle's width, an optional outline, and the
// preferred size of the string. Rendered strings are cached and reused while unchanged.
#pragma once

#include <string>

#include "engine/graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 24;
    bool bold = false;
    /// A font resource ("Fonts/Numbers") or a DejaVu face name ("DejaVuSans-Bold"); empty: DejaVuSans.
    std::string font;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Wrap at the rectangle's width; otherwise one line per '\n', overflowing.
    bool wrap = true;
    float outlineWidth = 0;  // pixels; 0 draws none
    Color outlineColor = Color::Black();

    /// Size of the string unwrapped (widest line) and its height, in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;

    void DrawGraphic(RenderContext& ctx, float groupAlpha) override;

    /// Drops the cached renders (fonts stay open).
    static void ClearCache();
};

}  // namespace engine
