/*
 * Both moves take effect at once, and reaching the launcher slot also readies the bubble and lets
 * refilling resume.
 */
#include "field/bouncer.h"

#include "engine/object.h"
#include "field/Grid.h"
#include "field/ball.h"

void bouncer::bounceToCatapult(engine::Vec3 pos) {
    transform()->SetPosition(pos);
    if (auto* b = GetComponent<ball>()) b->newBall = true;
    Grid::waitForAnim = false;
}

void bouncer::dropDown() { transform()->Translate({0, -0.58f, 0}); }
