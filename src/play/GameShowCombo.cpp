#include "play/GameShowCombo.h"

#include "field/ColorBallScript.h"

std::string GameShowCombo::GetFontByBall(const engine::Object* mball) const {
    const ColorBallScript* look = mball ? mball->GetComponent<ColorBallScript>() : nullptr;
    const int c = look ? static_cast<int>(look->mainColor) : 0;
    size_t index = 0;
    if (c == static_cast<int>(BallColor::green)) index = 1;
    else if (c >= static_cast<int>(BallColor::red) && c <= static_cast<int>(BallColor::yellow)) index = static_cast<size_t>(c - 1);
    return index < AllNumberFont.size() ? AllNumberFont[index] : std::string();
}
