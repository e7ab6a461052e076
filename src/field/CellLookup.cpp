/*
 * Finds the field cells under a circle in two passes, a rough one and an exact one. Look keeps one
 * record per cell, holding its box and a circle (mid, reach) that encloses it, and rebuilds the
 * records when any transform has changed. Overlapping drops the cells whose circle is too far off,
 * then works out corners for those left and tests them exactly. Repeated questions about one
 * centre read a table that SortByGap orders by distance. Each question has to run Look first,
 * because the gaps and corners are valid for one look only.
 */
#include "field/CellLookup.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/object.h"
#include "engine/transform.h"
#include "field/GameLayers.h"
#include "field/ShapeOverlap.h"

namespace {
using engine::Vec2;

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

// The box must be alive, as it is used unchecked; both callers test it first. The stamp lets later
// questions within the same look reuse the corners.
void CellLookup::WorkOutCorners(Cell& c) {
    c.cornersAt = lookedAt_;
    const engine::BoxCollider2D* box = c.box.get();
    const engine::Transform* t = box->gameObject()->transform();
    const Vec2 h = box->size() * 0.5f, o = box->offset();
    const Vec2 local[4] = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    c.low = {FLT_MAX, FLT_MAX};
    c.high = {-FLT_MAX, -FLT_MAX};
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3 w = t->TransformPoint({local[i].x, local[i].y, 0});
        c.corner[i] = {w.x, w.y};
        c.low = {std::min(c.low.x, w.x), std::min(c.low.y, w.y)};
        c.high = {std::max(c.high.x, w.x), std::max(c.high.y, w.y)};
    }
}

void CellLookup::Look(const std::vector<engine::Ref<engine::Object>>& cells) {
    const uint64_t now = engine::Transform::ChangeCount();
    // Whether a box is switched on and which layer its cell is on are not part of the record, so
    // Overlapping asks for them at every question.
    if (lookedFrom_ == &cells && lookedAt_ == now && cells_.size() == cells.size()) return;
    lookedFrom_ = &cells;
    lookedAt_ = now;
    ++looks_;
    cells_.resize(cells.size());
    // The cells share a parent: where it puts a point of its own, from three of its points.
    const engine::Transform* parent = nullptr;
    for (const auto& ref : cells)
        if (const engine::Object* cell = ref.get()) {
            parent = cell->transform()->parent();
            break;
        }
    Vec2 origin{0, 0}, ex{1, 0}, ey{0, 1};
    if (parent) {
        const engine::Vec3 o = parent->TransformPoint({0, 0, 0}), x = parent->TransformPoint({1, 0, 0}),
                           y = parent->TransformPoint({0, 1, 0});
        // These three points describe the whole map: a local point (x, y) lands at origin + ex * x
        // + ey * y. Without a parent the starting values leave points where they are.
        origin = {o.x, o.y};
        ex = Vec2{x.x, x.y} - origin;
        ey = Vec2{y.x, y.y} - origin;
    }
    // No length grows more than this (the largest singular value of the map).
    const float xx = ex.x * ex.x + ex.y * ex.y, yy = ey.x * ey.x + ey.y * ey.y, xy = ex.x * ey.x + ex.y * ey.y;
    // With ex = (2, 0) and ey = (0, 1), xx is 4, yy is 1 and xy is 0, which gives sqrt((5 + 3) /
    // 2) = 2.
    const float stretch = std::sqrt((xx + yy + std::sqrt((xx - yy) * (xx - yy) + 4 * xy * xy)) * 0.5f);
    float cosFor = 0, cosR = 1, sinR = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell& c = cells_[i];
        const engine::Object* cell = cells[i].get();
        const auto* comps = cell ? &cell->components() : nullptr;
        const size_t count = comps ? comps->size() : 0;
        const engine::Id last = count ? comps->back()->id() : 0;
        // Removing one component and adding another can leave the count as it was, so the last
        // component's id is compared too.
        if (cell != c.cell || cells[i].id() != c.id || count != c.count || last != c.lastId) {
            c.cell = cell;
            c.id = cells[i].id();
            c.count = count;
            c.lastId = last;
            c.box = cell ? cell->GetComponent<engine::BoxCollider2D>() : nullptr;
        }
        c.cornersAt = ~0ull;
        const engine::BoxCollider2D* box = c.box.get();
        if (!box) continue;
        const engine::Transform* t = cell->transform();
        // A cell under another parent cannot use the shared map, so its circle is taken from its
        // real corners.
        if (t->parent() != parent) {
            WorkOutCorners(c);
            c.mid = (c.low + c.high) * 0.5f;
            c.reach = Length(c.high - c.low) * 0.5f;
        } else {
            if (!(cosFor == t->localRotation())) {
                cosFor = t->localRotation();
                const float rad = cosFor * engine::kDeg2Rad;
                cosR = std::cos(rad), sinR = std::sin(rad);
            }
            const engine::Vec3 s = t->localScale(), p = t->localPosition();
            const Vec2 off{box->offset().x * s.x, box->offset().y * s.y};
            // Scale, then rotation, then position: offset (1, 0) with scale 2, rotation 90 and
            // position (3, 4) becomes (2, 0), then (0, 2), then (3, 6).
            const Vec2 at{off.x * cosR - off.y * sinR + p.x, off.x * sinR + off.y * cosR + p.y};
            const Vec2 half{box->size().x * 0.5f * s.x, box->size().y * 0.5f * s.y};
            c.mid = origin + ex * at.x + ey * at.y;
            c.reach = Length(half) * stretch;
        }
        // Room for the rounding of the two ways of working it out.
        c.reach += 1e-3f + 1e-4f * (std::fabs(c.mid.x) + std::fabs(c.mid.y) + c.reach);
    }
}

void CellLookup::SortByGap(Vec2 centre) {
    gaps_.resize(cells_.size());
    byGap_.resize(cells_.size());
    std::fill(std::begin(bandStart_), std::end(bandStart_), 0u);
    auto band = [](float gap) {  // a gap that is no number goes with the nearest: it is never taken
        // A gap of 0.25 falls in band 2, a negative one in band 0, and 6.4 or more in band 63.
        return gap >= kGapBands * kGapBand ? kGapBands - 1 : gap >= kGapBand ? static_cast<size_t>(gap / kGapBand) : 0;
    };
    for (size_t i = 0; i < cells_.size(); ++i) {
        const Vec2 d = centre - cells_[i].mid;
        gaps_[i] = std::sqrt(d.x * d.x + d.y * d.y) - cells_[i].reach;
        // Counted one place up, so that the running sum below turns counts into starts: 3, 0 and 2
        // cells give starts 0, 3 and 3, and an end of 5.
        ++bandStart_[band(gaps_[i]) + 1];
    }
    for (size_t b = 0; b < kGapBands; ++b) bandStart_[b + 1] += bandStart_[b];
    uint32_t next[kGapBands];
    std::copy(std::begin(bandStart_), std::begin(bandStart_) + kGapBands, next);
    for (uint32_t i = 0; i < cells_.size(); ++i) byGap_[next[band(gaps_[i])]++] = i;
}

std::vector<engine::Object*> CellLookup::Overlapping(const std::vector<engine::Ref<engine::Object>>& cells, Vec2 centre,
                                                     float radius) {
    Look(cells);
    const float reach = std::max(radius, 0.0f) + ShapeOverlap::kPolygonSkin + 2 * ShapeOverlap::kSlack;
    // A box the circle overlaps has a point within `reach` of the centre.
    auto near = [&](const Cell& c) {
        // The box is tested as well because a cell without one keeps the mid and reach of an
        // earlier look.
        const Vec2 d = centre - c.mid;
        const float most = c.reach + reach;
        return d.x * d.x + d.y * d.y <= most * most && c.box;
    };
    near_.clear();
    // The landing search asks about one centre with ever wider circles: from the second question
    // on, each cell's distance beyond its reach is kept, and only the cells within the circle's
    // reach of it (and a margin for rounding) are measured again.
    const bool again = askedAt_ == looks_ && askedAbout_ == centre;
    // A new centre empties the gaps, so the sort runs at its second question and later ones reuse
    // it.
    if (again && gaps_.size() != cells_.size()) SortByGap(centre);
    if (again) {
        // The cells by their gap, a band at a time, as far as the circle's reach.
        const float within = reach + kGapMargin;
        const size_t last = within >= kGapBands * kGapBand ? kGapBands - 1 : within >= 0 ? static_cast<size_t>(within / kGapBand) : 0;
        for (uint32_t k = 0; k < bandStart_[last + 1]; ++k) {
            const uint32_t i = byGap_[k];
            if (gaps_[i] <= within && near(cells_[i])) near_.push_back(i);
        }
    } else {
        askedAt_ = looks_;
        askedAbout_ = centre;
        gaps_.clear();
        for (uint32_t i = 0; i < cells_.size(); ++i)
            if (near(cells_[i])) near_.push_back(i);
    }
    // Candidates arrive in list or band order; sorting by collider id gives the same order on both
    // paths.
    std::sort(near_.begin(), near_.end(), [&](uint32_t a, uint32_t b) { return cells_[a].box.id() < cells_[b].box.id(); });
    std::vector<engine::Object*> out;
    for (uint32_t i : near_) {
        Cell& c = cells_[i];
        if (c.cornersAt != lookedAt_) WorkOutCorners(c);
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
