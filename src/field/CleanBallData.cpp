#include "field/CleanBallData.h"

#include <string>

#include "engine/object.h"

namespace {
bool IsContinueType(const std::string& tag) {
    for (const char* t : {"stone", "redmisty", "greenmisty", "bluemisty", "yellowmisty", "violetmisty", "lightning",
                          "bomb", "soap"})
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
    if (ball->transform()->childCount() >= 3 && ball->Find("Fireball(Clone)")) return;
    if (IsAdd) {
        UIBallNumber(mUIBallNumber + 1);
        return;
    }
    if (!List_HaveDestroyBall.insert(ball->id()).second) return;
    UIBallNumber(mUIBallNumber - 1);
}
