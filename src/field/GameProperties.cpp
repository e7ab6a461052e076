/*
 * Keeps the line colours in a function-local static map, so the table is ready whenever it is
 * first asked for, whatever the start-up order.
 */
#include "field/GameProperties.h"


namespace {

std::map<std::string, GameProperties::GameEffectLine::LineColor> BuiltInLineColors() {
    return {{"Color_fireball", {engine::Color(1, 1, 1, 1), engine::Color(0.7f, 0.7f, 0.3f, 1)}}};
}

}  // namespace

std::map<std::string, GameProperties::GameEffectLine::LineColor>& GameProperties::GameEffectLine::Dic_LineColor() {
    static std::map<std::string, LineColor> table = BuiltInLineColors();
    return table;
}

void GameProperties::GameEffectLine::AddLineColor(const std::string& linename, engine::Color c1, engine::Color c2) {
    Dic_LineColor()[linename] = LineColor{c1, c2};
}

// The pointer leads into the table itself, so it must not be kept past a Reset.
const GameProperties::GameEffectLine::LineColor* GameProperties::GameEffectLine::GetLineColor(
    const std::string& LineName) {
    auto& table = Dic_LineColor();
    auto it = table.find(LineName);
    return it == table.end() ? nullptr : &it->second;
}

// Pairs added since start-up are dropped.
void GameProperties::Reset() {
    GamePointSpeed = 0.5f;
    ComboGrade = 40;
    GameEffectLine::Dic_LineColor() = BuiltInLineColors();
}
