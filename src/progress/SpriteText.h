// A world-space label drawn with a number font: one sprite per character from
// "Sprites/Fonts/<font>/<char>" (digits, "plus", "x"), centred on its object, `height` world
// units tall. The level map's buttons carry their numbers with it.
#pragma once

#include <string>

#include "engine/component.h"

class SpriteText : public engine::Component {
public:
    std::string font = "MyFont";
    float height = 0.4f;
    int sortingOrder = 0;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    void SetFont(const std::string& font);

private:
    void Build();
    std::string text_;
};
