#include "field/ColorBallScript.h"

#include "engine/object.h"
#include "engine/random.h"
#include "field/LevelData.h"

void ColorBallScript::SetColor(BallColor color) {
    mainColor = color;
    std::string name = EnumName(color);
    if (!EnumParse<BallColor>(name)) return;  // no sprite bears that name: the look stays
    spriteName = "ball_" + name;
    gameObject()->SetTag(name);
    if (engine::Object* face = gameObject()->Find("chi")) face->SetActive(color != BallColor::centerball);
    // The overlay of a special kind (and IsCreatAddElement with it) comes with the special bubbles.
}

void ColorBallScript::SetColor(int color) {
    mainColor = static_cast<BallColor>(color);
    spriteName = "ball_" + EnumName(mainColor);
}

bool ColorBallScript::IsSpecialTag(const std::string& tag) {
    static const char* kSpecial[] = {"stone",       "bluemisty",   "greenmisty", "redmisty", "violetmisty",
                                     "yellowmisty", "lightning", "bomb",      "soap"};
    for (const char* s : kSpecial)
        if (tag == s) return true;
    return false;
}

void ColorBallScript::ChangeRandomColor() {
    if (LevelData::colorsDict.empty()) return;
    auto it = LevelData::colorsDict.begin();
    std::advance(it, engine::Random::Range(0, static_cast<int>(LevelData::colorsDict.size())));
    SetColor(it->second);
}
