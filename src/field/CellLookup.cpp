#include "field/CellLookup.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/object.h"
#include "engine/transform.h"
#include "field/GameLayers.h"

namespace {

using engine::Vec2;

// The physics library gives every polygon a skin this thick and calls two shapes overlapping
// while their distance is under ten float epsilons.
constexpr float kPolygonSkin = 0.01f;
constexpr float kOverlapSlack = 10.0f * FLT_EPSILON;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// Distance from the point to the convex quad (0 inside it).
float DistanceToQuad(const Vec2 (&q)[4], Vec2 p) {
    bool allLeft = true, allRight = true;
    float best = FLT_MAX;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = q[i], b = q[(i + 1) % 4];
        const Vec2 e = b - a, d = p - a;
        const float side = Cross(e, d);
        allLeft = allLeft && side >= 0;
        allRight = allRight && side <= 0;
        const float len2 = e.x * e.x + e.y * e.y;
        const float t = len2 > 0 ? std::clamp((d.x * e.x + d.y * e.y) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec2 off = d - e * t;
        best = std::min(best, off.x * off.x + off.y * off.y);
    }
    return allLeft || allRight ? 0.0f : std::sqrt(best);
}

}  // namespace

void CellLookup::Place(const std::vector<engine::Ref<engine::Object>>& cells) {
    placed_.clear();
    placed_.reserve(cells.size());
    for (const auto& ref : cells) {
        engine::Object* cell = ref.get();
        auto* box = cell ? cell->GetComponent<engine::BoxCollider2D>() : nullptr;
        if (!box) continue;
        const engine::Transform* t = cell->transform();
        const Vec2 h = box->size() * 0.5f, o = box->offset();
        const Vec2 local[4] = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
        Cell c{box, {}, {FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX}};
        for (int i = 0; i < 4; ++i) {
            const engine::Vec3 w = t->TransformPoint({local[i].x, local[i].y, 0});
            c.corner[i] = {w.x, w.y};
            c.low = {std::min(c.low.x, w.x), std::min(c.low.y, w.y)};
            c.high = {std::max(c.high.x, w.x), std::max(c.high.y, w.y)};
        }
        placed_.push_back(c);
    }
    std::sort(placed_.begin(), placed_.end(), [](const Cell& a, const Cell& b) { return a.box.id() < b.box.id(); });
    placedAt_ = engine::Transform::ChangeCount();
    placedCount_ = cells.size();
    placedFrom_ = &cells;
}

std::vector<engine::Object*> CellLookup::Overlapping(const std::vector<engine::Ref<engine::Object>>& cells, Vec2 centre,
                                                     float radius) {
    if (placedAt_ != engine::Transform::ChangeCount() || placedCount_ != cells.size() || placedFrom_ != &cells) Place(cells);
    const float r = std::max(radius, 0.0f);
    const float reach = r + kPolygonSkin + 2 * kOverlapSlack;
    std::vector<engine::Object*> out;
    for (const Cell& c : placed_) {
        if (centre.x + reach < c.low.x || centre.x - reach > c.high.x || centre.y + reach < c.low.y ||
            centre.y - reach > c.high.y)
            continue;
        engine::BoxCollider2D* box = c.box.get();
        if (!box || !box->isActiveAndEnabled() || box->destroying()) continue;
        engine::Object* cell = box->gameObject();
        if (cell->destroying() || cell->layer() != GameLayers::Mesh) continue;
        if (DistanceToQuad(c.corner, centre) - (r + kPolygonSkin) < kOverlapSlack) out.push_back(cell);
    }
    return out;
}
