#include "field/bouncer.h"

#include "engine/object.h"
#include "field/Grid.h"
#include "field/ball.h"

void bouncer::bounceToCatapult(engine::Vec3 pos) {
    transform()->SetPosition(pos);
    if (auto* b = GetComponent<ball>()) b->newBall = true;
    Grid::waitForAnim = false;
}
