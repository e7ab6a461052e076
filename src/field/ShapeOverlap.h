// Whether a circle overlaps a collider's shape, worked out as the physics library decides it:
// polygons carry a thin skin, and shapes count as overlapping while their distance is under ten
// float epsilons. The lookups that stand in for overlap queries share these.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/math.h"

namespace ShapeOverlap {

inline constexpr float kPolygonSkin = 0.01f;
inline constexpr float kSlack = 10.0f * FLT_EPSILON;

/// Distance from the point to the convex quad (0 inside it).
inline float DistanceToQuad(const engine::Vec2 (&q)[4], engine::Vec2 p) {
    bool allLeft = true, allRight = true;
    float best = FLT_MAX;
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 a = q[i], b = q[(i + 1) % 4];
        const engine::Vec2 e = b - a, d = p - a;
        const float side = e.x * d.y - e.y * d.x;
        allLeft = allLeft && side >= 0;
        allRight = allRight && side <= 0;
        const float len2 = e.x * e.x + e.y * e.y;
        const float t = len2 > 0 ? std::clamp((d.x * e.x + d.y * e.y) / len2, 0.0f, 1.0f) : 0.0f;
        const engine::Vec2 off = d - e * t;
        best = std::min(best, off.x * off.x + off.y * off.y);
    }
    return allLeft || allRight ? 0.0f : std::sqrt(best);
}

/// The circle (centre, radius) against a box given by its four corners in order.
inline bool CircleQuad(engine::Vec2 centre, float radius, const engine::Vec2 (&quad)[4]) {
    return DistanceToQuad(quad, centre) - (std::max(radius, 0.0f) + kPolygonSkin) < kSlack;
}

/// Whether two circles whose centres are `dist` apart and whose radii add up to `sum` overlap.
inline bool CirclesTouch(float dist, float sum) { return !(dist > sum && dist > FLT_EPSILON) || dist - sum < kSlack; }

/// The circle (centre, radius) against the circle (at, r).
inline bool CircleCircle(engine::Vec2 centre, float radius, engine::Vec2 at, float r) {
    const engine::Vec2 d = at - centre;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y), sum = std::max(radius, 0.0f) + r;
    return CirclesTouch(dist, sum);
}

}  // namespace ShapeOverlap
