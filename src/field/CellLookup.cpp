#include "field/CellLookup.h"

#include <algorithm>
#include <cfloat>

#include "engine/object.h"
#include "engine/transform.h"
#include "field/GameLayers.h"
#include "field/ShapeOverlap.h"

namespace {
using engine::Vec2;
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
    const float reach = std::max(radius, 0.0f) + ShapeOverlap::kPolygonSkin + 2 * ShapeOverlap::kSlack;
    std::vector<engine::Object*> out;
    for (const Cell& c : placed_) {
        if (centre.x + reach < c.low.x || centre.x - reach > c.high.x || centre.y + reach < c.low.y ||
            centre.y - reach > c.high.y)
            continue;
        engine::BoxCollider2D* box = c.box.get();
        if (!box || !box->isActiveAndEnabled() || box->destroying()) continue;
        engine::Object* cell = box->gameObject();
        if (cell->destroying() || cell->layer() != GameLayers::Mesh) continue;
        if (ShapeOverlap::CircleQuad(centre, radius, c.corner)) out.push_back(cell);
    }
    return out;
}
