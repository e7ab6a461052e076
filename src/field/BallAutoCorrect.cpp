/*
 * Registers bubbles without checking for duplicates and, on each notification, prunes the list
 * before turning those left.
 */
#include "field/BallAutoCorrect.h"

#include <algorithm>

#include "engine/transform.h"

void BallAutoCorrect::AddBall(engine::Object* bubble) {
    if (bubble) List_ballRotation.emplace_back(bubble);
}

void BallAutoCorrect::Notif(engine::Vec3 meshRotation) {
    Eamprotation = {0, 0, -meshRotation.y};
    // Must come before the loop, which dereferences every handle unchecked.
    std::erase_if(List_ballRotation, [](const engine::Ref<engine::Object>& b) { return !b || b->destroying(); });
    for (const auto& b : List_ballRotation) b->transform()->SetRotation(Eamprotation.z);
}

void BallAutoCorrect::CleanBall() {
    List_ballRotation.clear();
    Eamprotation = {};
}
