/*
 * Adjusts one shared count through its clamping setter and remembers the ids already taken off, so
 * both must be reset together before a new count begins.
 */
#include "field/CleanBallData.h"

#include <string>
#include <string_view>

#include "engine/object.h"

namespace {
using namespace std::string_view_literals;

bool IsContinueType(const std::string& tag) {
    // Asked for every bubble that leaves the field: the lengths tell most tags apart at once.
    for (std::string_view t : {"stone"sv, "redmisty"sv, "greenmisty"sv, "bluemisty"sv, "yellowmisty"sv, "violetmisty"sv,
                               "lightning"sv, "bomb"sv, "soap"sv})
        if (tag == t) return true;
    return false;
}
}  // namespace

void CleanBallData::CleanBallNumber() {
    mUIBallNumber = 0;
    List_HaveDestroyBall.clear();
}

void CleanBallData::UpdateBallNumber(engine::Object* ball, bool IsAdd) {
    if (!ball || IsContinueType(ball->tag())) return;
    // A bubble carrying this child counts neither way; the child count spares bubbles with fewer
    // children the search by name.
    if (ball->transform()->childCount() >= 3 && ball->Find("Fireball(Clone)")) return;
    if (IsAdd) {
        UIBallNumber(mUIBallNumber + 1);
        return;
    }
    // insert reports false for an id already taken off, so a second removal changes nothing.
    if (!List_HaveDestroyBall.insert(ball->id()).second) return;
    UIBallNumber(mUIBallNumber - 1);
}
