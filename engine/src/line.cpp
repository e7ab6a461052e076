/*
 * Draws a line through a list of points as one sprite quad per segment, with width and color
 * blended from start to end by the distance covered.
 */
#include "engine/line.h"

#include "engine/object.h"
#include "engine/sprite.h"

namespace engine {

void LineRenderer::Draw(RenderContext& ctx) {
    if (points_.size() < 2) return;
    std::vector<Vec3> w(points_);
    if (!useWorldSpace)
        for (auto& p : w) p = transform()->TransformPoint(p);
    float total = 0;
    for (size_t i = 1; i < w.size(); ++i) total += Vec3::Distance(w[i - 1], w[i]);
    // Points that all coincide have no direction, and the divisions by the total length below
    // would fail.
    if (total <= 0) return;
    float along = 0;
    for (size_t i = 1; i < w.size(); ++i) {
        Vec2 a = w[i - 1], b = w[i];
        float len = Vec2::Distance(a, b);
        // Repeated points would divide by zero in the normal.
        if (len <= 0) continue;
        float t0 = along / total, t1 = (along + len) / total;
        along += len;
        // Half widths, since the quad extends to both sides. With widths 2 to 4, multiplier 1 and
        // points at x = 0, 3 and 4, the first segment goes from 1 to 1.75.
        float w0 = mathf::LerpUnclamped(startWidth, endWidth, t0) * widthMultiplier * 0.5f;
        float w1 = mathf::LerpUnclamped(startWidth, endWidth, t1) * widthMultiplier * 0.5f;
        Vec2 n = Vec2(-(b.y - a.y), b.x - a.x) / len;
        Vec3 q[4] = {a - n * w0, b - n * w1, b + n * w1, a + n * w0};
        // A quad has a single color, taken at the middle of its segment.
        Color c = Color::Lerp(startColor, endColor, (t0 + t1) / 2);
        DrawSpriteQuad(ctx, sprite.get(), q, c, false, false);
    }
}

}  // namespace engine
