/*
 * Moves one dot in a straight line from startPoint to nextPoint at a speed read once in Start,
 * then puts it back at startPoint to run again.
 */
#include "play/LinePoint.h"

#include "engine/sprite.h"
#include "engine/time.h"
#include "field/GameProperties.h"
#include "play/DrawLine.h"

void LinePoint::Start() {
    speed = GameProperties::GamePointSpeed;
    transform()->SetPosition(DrawLine::waypoints()[0]);
    ++nextWayPoint;
}

void LinePoint::Update() {
    // Start and next point closer than 0.00001 count as the same place, and the dot's sprite is
    // switched off.
    if ((startPoint - nextPoint).SqrLength() < 1e-10f)
        if (auto* look = GetComponent<engine::SpriteRenderer>()) look->SetEnabled(false);
    timeLerped += engine::Time::deltaTime();
    engine::Vec2 at = transform()->position();
    engine::Vec2 to = nextPoint - at;
    float step = speed * engine::Time::deltaTime();
    // Jumping back once the frame's step covers the distance left prevents an overshoot, and keeps
    // a zero vector away from Normalized.
    if (to.Length() <= step) {
        nextWayPoint = 0;
        transform()->SetPosition(startPoint);
    } else {
        transform()->SetPosition(at + to.Normalized() * step);
    }
}
