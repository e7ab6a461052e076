#include "field/BallLookup.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <typeinfo>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "field/ShapeOverlap.h"

using engine::Vec2;

namespace {

/// The square a coordinate falls in (as std::floor, for coordinates well within an int).
int Square(float v) {
    if (!(v > -1e6f)) return -1000000;
    if (!(v < 1e6f)) return 1000000;
    const int i = static_cast<int>(v);
    return i - (static_cast<float>(i) > v ? 1 : 0);
}

/// Sorts the numbers 0 .. n-1 into squares by `square(i)`, in order within each square: those of
/// square b are items[start[b]] .. items[start[b + 1] - 1].
template <class SquareOf>
void FillSquares(size_t squares, size_t n, SquareOf square, std::vector<uint32_t>& start, std::vector<uint32_t>& items,
                 std::vector<uint32_t>& of) {
    of.resize(n);  // each number's square, worked out once
    start.assign(squares + 1, 0);
    for (uint32_t i = 0; i < n; ++i) ++start[(of[i] = static_cast<uint32_t>(square(i))) + 1];
    for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    items.resize(n);
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (uint32_t i = 0; i < n; ++i) items[fill[of[i]]++] = i;
}

// An answer kept while the field moves stands only while every shape near the point is this far
// from being found or missed the other way; the points and the shapes that moved with the field
// may move unevenly by kEven (rounding).
constexpr float kMargin = 2e-3f;
constexpr float kEven = 5e-5f;

/// How far off a move by `by` the shape moved (FLT_MAX when it changed otherwise).
template <class Shape>
float OffMove(const Shape& a, const Shape& b, Vec2 by) {
    auto off = [&](Vec2 from, Vec2 to) { return std::max(std::fabs(to.x - from.x - by.x), std::fabs(to.y - from.y - by.y)); };
    if (a.object != b.object || a.round != b.round) return FLT_MAX;
    if (a.round) return a.radius == b.radius ? off(a.centre, b.centre) : FLT_MAX;
    float most = 0;
    for (int i = 0; i < 4; ++i) most = std::max(most, off(a.corner[i], b.corner[i]));
    return most;
}

/// What a collider's shape is made of, besides where its object stands.
void ShapeParams(const engine::Collider2D* c, bool round, Vec2& offset, Vec2& size) {
    offset = c->offset();
    size = round ? Vec2{static_cast<const engine::CircleCollider2D*>(c)->radius(), 0}
                 : static_cast<const engine::BoxCollider2D*>(c)->size();
}

}  // namespace

const BallLookup::Kind& BallLookup::KindOf(engine::Component* c) {
    const std::type_info& type = typeid(*c);
    for (const auto& [t, kind] : kinds_)
        if (t == &type) return kind;
    for (const auto& [t, kind] : kinds_)
        if (*t == type) return kind;
    auto* col = dynamic_cast<engine::Collider2D*>(c);
    Kind kind;
    kind.body = dynamic_cast<const engine::Rigidbody2D*>(c) != nullptr;
    kind.collider = col != nullptr;
    kind.round = col && dynamic_cast<engine::CircleCollider2D*>(col) != nullptr;
    kind.known = !col || kind.round || dynamic_cast<engine::BoxCollider2D*>(col) != nullptr;
    kinds_.emplace_back(&type, kind);
    return kinds_.back().second;
}

bool BallLookup::Carries(const Member& m) {
    const auto& comps = m.object->components();
    const engine::Id last = comps.empty() ? 0 : comps.back()->id();
    if (m.count != comps.size() || m.lastId != last) return false;
    for (const Part& p : m.parts)
        if (!p.ref) return false;
    return true;
}

void BallLookup::Carry(Member& m) {
    const auto& comps = m.object->components();
    m.count = comps.size();
    m.lastId = comps.empty() ? 0 : comps.back()->id();
    m.unknown = false;
    m.parts.clear();
    for (const auto& comp : comps) {
        // What a component is depends on its type alone: each type is looked at once.
        const Kind& kind = KindOf(comp.get());
        if (kind.body || !kind.known) m.unknown = true;
        if (!kind.collider) continue;
        Part p;
        p.ref = static_cast<engine::Collider2D*>(comp.get());
        p.round = kind.round;
        m.parts.push_back(std::move(p));
    }
}

void BallLookup::Retire(Member& m) {
    if (m.retired) return;
    m.retired = true;
    if (!m.active) return;
    for (const Part& p : m.parts)
        if (p.on && p.placed) gone_.push_back(p.shape);
}

void BallLookup::Place(Member& m, uint64_t now) {
    const engine::Transform* t = m.object->transform();
    for (Part& p : m.parts) {
        engine::Collider2D* c = p.ref.get();
        p.on = c->enabled() && !c->destroying();
        p.placed = false;
        if (!p.on) continue;
        ShapeParams(c, p.round, p.offset, p.size);
        Shape& s = p.shape;
        s = Shape{c->id(), m.object, false, {}, 0, {}, {FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX}};
        if (p.round) {
            const engine::Vec3 sc = t->lossyScale();
            s.radius = p.size.x * std::max(std::fabs(sc.x), std::fabs(sc.y));
            if (s.radius < 1e-4f) continue;  // no shape until it grows
            const engine::Vec3 w = t->TransformPoint({p.offset.x, p.offset.y, 0});
            s.round = true;
            s.centre = {w.x, w.y};
            s.low = {w.x - s.radius, w.y - s.radius};
            s.high = {w.x + s.radius, w.y + s.radius};
        } else {
            const Vec2 h = p.size * 0.5f, off = p.offset;
            const Vec2 local[4] = {{off.x - h.x, off.y - h.y}, {off.x + h.x, off.y - h.y}, {off.x + h.x, off.y + h.y}, {off.x - h.x, off.y + h.y}};
            for (int i = 0; i < 4; ++i) {
                const engine::Vec3 w = t->TransformPoint({local[i].x, local[i].y, 0});
                s.corner[i] = {w.x, w.y};
                s.low = {std::min(s.low.x, w.x), std::min(s.low.y, w.y)};
                s.high = {std::max(s.high.x, w.x), std::max(s.high.y, w.y)};
            }
            const Vec2 a = s.corner[1] - s.corner[0], b = s.corner[3] - s.corner[0];
            if (std::fabs(a.x * b.y - a.y * b.x) < 1e-6f) continue;  // scaled flat: no shape
            s.low = s.low - Vec2{ShapeOverlap::kPolygonSkin, ShapeOverlap::kPolygonSkin};
            s.high = s.high + Vec2{ShapeOverlap::kPolygonSkin, ShapeOverlap::kPolygonSkin};
        }
        p.placed = true;
    }
    m.placed = true;
    m.placedAt = now;
}

const BallLookup::Parent& BallLookup::ParentOf(const engine::Transform* parent) {
    for (const Parent& p : parents_)
        if (p.parent == parent) return p;
    Parent p{parent, 0, false};
    for (const engine::Transform* up = parent; up; up = up->parent()) {
        p.stamp = std::max(p.stamp, up->changeStamp());
        p.body = p.body || up->gameObject()->GetComponent<engine::Rigidbody2D>() != nullptr;
    }
    parents_.push_back(p);
    return parents_.back();
}

void BallLookup::Gather(int layer) {
    const auto& all = engine::AllObjects();
    auto join = [&](engine::Object* o) {
        Member& m = members_.emplace_back();
        m.object = o;
        m.ref = o;
        m.id = o->id();
    };
    auto byId = [](const engine::Object* o, engine::Id id) { return o->id() < id; };
    const uint64_t entries = engine::Object::LayerEntryCount(layer);
    bool named = taken_ && layer == layer_;  // the engine names every object that came onto the layer
    for (uint64_t n = layerEntries_ + 1; named && n <= entries; ++n) named = engine::Object::LayerEntry(layer, n) != 0;
    if (named) {
        // The members whose objects were freed or left the layer went; the objects that came onto
        // it and those made since (at the end of the list, which runs by creation) came.
        auto left = [layer](const Member& m) { return !m.ref || m.object->layer() != layer; };
        auto gone = std::find_if(members_.begin(), members_.end(), left);
        if (gone != members_.end()) {
            for (auto it = gone; it != members_.end(); ++it)
                if (left(*it)) Retire(*it);
            members_.erase(std::remove_if(gone, members_.end(), left), members_.end());
        }
        for (uint64_t n = layerEntries_ + 1; n <= entries; ++n) {
            const engine::Id id = engine::Object::LayerEntry(layer, n);
            if (id > lastObject_) continue;  // made since: found below
            auto it = std::lower_bound(all.begin(), all.end(), id, byId);
            auto at = std::lower_bound(members_.begin(), members_.end(), id, [](const Member& m, engine::Id i) { return m.id < i; });
            if (it != all.end() && (*it)->id() == id && (*it)->layer() == layer && (at == members_.end() || at->id != id)) {
                Member& m = *members_.emplace(at);
                m.object = *it;
                m.ref = *it;
                m.id = id;
            }
        }
        auto made = std::upper_bound(all.begin(), all.end(), lastObject_, [](engine::Id id, const engine::Object* o) { return id < o->id(); });
        for (; made != all.end(); ++made)
            if ((*made)->layer() == layer) join(*made);
    } else {
        // Both lists run in creation order: what is known of an object is found walking along; the
        // members left behind went.
        spare_.clear();
        spare_.swap(members_);
        size_t k = 0;
        const bool same = taken_ && layer == layer_;
        for (engine::Object* o : all) {
            if (o->layer() != layer) continue;
            while (k < spare_.size() && (!same || spare_[k].id < o->id())) Retire(spare_[k++]);
            if (k < spare_.size() && spare_[k].id == o->id()) members_.push_back(std::move(spare_[k++]));
            else join(o);
        }
        while (k < spare_.size()) Retire(spare_[k++]);
    }
    taken_ = true;
    layer_ = layer;
    objectCount_ = all.size();
    lastObject_ = all.empty() ? 0 : all.back()->id();
    layerChanges_ = engine::Object::LayerChangeCount();
    layerEntries_ = engine::Object::LayerEntryCount(layer);
}

void BallLookup::Forget() {
    taken_ = false;
    ++layout_;  // the squares are laid out afresh
    built_ = false;
    members_.clear();
    shapes_.clear();
    ForgetAnswers();
}

bool BallLookup::Take(int layer) {
    const auto& all = engine::AllObjects();
    const uint64_t now = engine::Transform::ChangeCount();
    gone_.clear();
    came_.clear();
    retired_.clear();
    const size_t before = built_ ? shapes_.size() : 0;
    bool changed = !built_;
    if (!taken_ || layer != layer_ || all.size() != objectCount_ || (all.empty() ? 0 : all.back()->id()) != lastObject_ ||
        engine::Object::LayerChangeCount() != layerChanges_) {
        Gather(layer);
        changed = true;
    }
    const bool moved = now != transformChanges_;
    transformChanges_ = now;
    parents_.clear();
    bool known = true;
    for (uint32_t i = 0; i < members_.size(); ++i) {
        Member& m = members_[i];
        auto retire = [&] {
            if (!m.retired) retired_.push_back(i);
            Retire(m);
        };
        const bool active = m.object->activeInHierarchy();
        bool stale = !m.placed || active != m.active;
        if (stale) retire();
        m.active = active;
        if (!active) {
            changed = changed || stale;
            continue;
        }
        if (!Carries(m)) {
            retire();
            Carry(m);
            stale = true;
        }
        if (m.parts.empty()) {
            changed = changed || stale;
            continue;
        }
        const engine::Transform* t = m.object->transform();
        const Parent& up = ParentOf(t->parent());
        if (m.unknown || up.body) {
            // Only the physics query answers while it is so; its shapes are worked out afresh after.
            known = false;
            m.placed = false;
            continue;
        }
        for (const Part& p : m.parts) {
            if (stale) break;
            const engine::Collider2D* c = p.ref.get();
            const bool on = c->enabled() && !c->destroying();
            if (on != p.on) stale = true;
            if (!on) continue;
            Vec2 offset, size;
            ShapeParams(c, p.round, offset, size);
            if (offset != p.offset || size != p.size) stale = true;
        }
        if (!stale && moved) stale = std::max(t->changeStamp(), up.stamp) > m.placedAt;
        if (stale) {
            retire();
            Place(m, now);
            changed = true;
        }
    }
    // What the retired members give now.
    for (uint32_t i : retired_) {
        Member& m = members_[i];
        m.retired = false;
        if (!m.active) continue;
        for (const Part& p : m.parts)
            if (p.on && p.placed) came_.push_back(p.shape);
    }
    if (!known) {
        shapes_.clear();
        built_ = false;
        ForgetAnswers();
        return false;
    }
    if (!changed) return true;
    const bool had = built_;
    // The squares stay laid out as they were while most shapes stay as they were (a shape beyond
    // them sits in the nearest); each shape's square is worked out once per laying out.
    if (had && before > 0 && layout_ > 0 && retired_.size() * 4 <= members_.size()) {
        for (const Shape& s : came_) reach_ = std::max({reach_, (s.high.x - s.low.x) * 0.5f, (s.high.y - s.low.y) * 0.5f});
    } else {
        Layout();
    }
    shapes_.clear();
    for (Member& m : members_) {
        if (!m.active) continue;
        for (Part& p : m.parts)
            if (p.on && p.placed) {
                if (p.shape.laidOut != layout_) {
                    p.shape.square = SquareOf(p.shape);
                    p.shape.laidOut = layout_;
                }
                shapes_.push_back(p.shape);
            }
    }
    // The objects come in creation order, and so, nearly always, do their colliders.
    auto byId = [](const Shape& a, const Shape& b) { return a.id < b.id; };
    if (!std::is_sorted(shapes_.begin(), shapes_.end(), byId)) std::sort(shapes_.begin(), shapes_.end(), byId);
    Index();
    if (had) NoteChanges(before);
    else ForgetAnswers();
    built_ = true;
    return true;
}

void BallLookup::Layout() {
    Vec2 low{FLT_MAX, FLT_MAX}, high{-FLT_MAX, -FLT_MAX};
    reach_ = 0;
    for (const Member& m : members_) {
        if (!m.active) continue;
        for (const Part& p : m.parts) {
            if (!p.on || !p.placed) continue;
            const Shape& s = p.shape;
            const Vec2 mid = (s.low + s.high) * 0.5f;
            low = {std::min(low.x, mid.x), std::min(low.y, mid.y)};
            high = {std::max(high.x, mid.x), std::max(high.y, mid.y)};
            reach_ = std::max({reach_, (s.high.x - s.low.x) * 0.5f, (s.high.y - s.low.y) * 0.5f});
        }
    }
    if (low.x > high.x) return;  // no shapes
    origin_ = low;
    bucket_ = std::max({0.5f, (high.x - low.x) / 256, (high.y - low.y) / 256});
    columns_ = std::clamp(static_cast<int>((high.x - low.x) / bucket_) + 1, 1, 257);
    rows_ = std::clamp(static_cast<int>((high.y - low.y) / bucket_) + 1, 1, 257);
    ++layout_;
}

uint32_t BallLookup::SquareOf(const Shape& s) const {
    const Vec2 mid = (s.low + s.high) * 0.5f;
    const int c = std::clamp(static_cast<int>((mid.x - origin_.x) / bucket_), 0, columns_ - 1);
    const int r = std::clamp(static_cast<int>((mid.y - origin_.y) / bucket_), 0, rows_ - 1);
    return static_cast<uint32_t>(r * columns_ + c);
}

void BallLookup::Index() {
    if (shapes_.empty()) return;
    FillSquares(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), shapes_.size(),
                [&](uint32_t i) { return shapes_[i].square; }, bucketStart_, bucketItems_, squareOf_);
}

std::vector<engine::Object*> BallLookup::Overlapping(Vec2 centre, float radius) const {
    std::vector<engine::Object*> out;
    Overlapping(centre, radius, out);
    return out;
}

const std::vector<engine::Object*>& BallLookup::Ask(Vec2 centre, float radius) const {
    Overlapping(centre, radius, answer_);
    return answer_;
}

void BallLookup::Hits(Vec2 centre, float radius, float* margin) const {
    hits_.clear();
    if (margin) *margin = kMargin;
    if (shapes_.empty()) return;
    const float reach = std::max(radius, 0.0f) + 2 * ShapeOverlap::kSlack;
    const float near = margin ? reach + kMargin : reach;
    const float wide = near + reach_;  // the squares of every shape that could reach
    // Into the squares at both ends: a shape beyond them sits in the nearest.
    const int c0 = std::clamp(Square((centre.x - wide - origin_.x) / bucket_), 0, columns_ - 1);
    const int c1 = std::clamp(Square((centre.x + wide - origin_.x) / bucket_), 0, columns_ - 1);
    const int r0 = std::clamp(Square((centre.y - wide - origin_.y) / bucket_), 0, rows_ - 1);
    const int r1 = std::clamp(Square((centre.y + wide - origin_.y) / bucket_), 0, rows_ - 1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const size_t b = static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
            for (uint32_t k = bucketStart_[b]; k < bucketStart_[b + 1]; ++k) {
                const uint32_t i = bucketItems_[k];
                const Shape& s = shapes_[i];
                if (centre.x + near < s.low.x || centre.x - near > s.high.x || centre.y + near < s.low.y ||
                    centre.y - near > s.high.y)
                    continue;
                if (margin ? HitAndMargin(s, centre, radius, reach, *margin) : Hit(s, centre, radius, reach)) hits_.push_back(i);
            }
        }
    std::sort(hits_.begin(), hits_.end());
}

int BallLookup::Clear(const Shape& s, Vec2 centre, float grown) {
    // A box's distance from the centre lies between its bounds' distance and its first corner's.
    constexpr float kSure = kMargin + 1e-4f;
    const float dx = std::max({s.low.x - centre.x, 0.0f, centre.x - s.high.x});
    const float dy = std::max({s.low.y - centre.y, 0.0f, centre.y - s.high.y});
    if (std::sqrt(dx * dx + dy * dy) - grown >= kSure) return 1;
    const Vec2 d = s.corner[0] - centre;
    if (std::sqrt(d.x * d.x + d.y * d.y) - grown <= -kSure) return -1;
    return 0;
}

bool BallLookup::Hit(const Shape& s, Vec2 centre, float radius, float reach) {
    if (centre.x + reach < s.low.x || centre.x - reach > s.high.x || centre.y + reach < s.low.y || centre.y - reach > s.high.y)
        return false;
    if (s.round) return ShapeOverlap::CircleCircle(centre, radius, s.centre, s.radius);
    if (const int clear = Clear(s, centre, std::max(radius, 0.0f) + ShapeOverlap::kPolygonSkin)) return clear < 0;
    return ShapeOverlap::CircleQuad(centre, radius, s.corner);
}

bool BallLookup::HitAndMargin(const Shape& s, Vec2 centre, float radius, float reach, float& margin) {
    // The bounds' test and the exact one, as Hit makes them (the exact distance worked out once);
    // each counts by how far it passes or fails.
    const bool inBounds =
        !(centre.x + reach < s.low.x || centre.x - reach > s.high.x || centre.y + reach < s.low.y || centre.y - reach > s.high.y);
    const float bounds = std::max({s.low.x - (centre.x + reach), (centre.x - reach) - s.high.x, s.low.y - (centre.y + reach),
                                   (centre.y - reach) - s.high.y});
    float exact;
    bool touches;
    if (s.round) {
        // As ShapeOverlap::CircleCircle, the distance worked out once for the answer and the margin.
        const Vec2 d = s.centre - centre;
        const float dist = std::sqrt(d.x * d.x + d.y * d.y), sum = std::max(radius, 0.0f) + s.radius;
        exact = dist - sum;
        touches = ShapeOverlap::CirclesTouch(dist, sum);
    } else {
        // ShapeOverlap::CircleQuad; a box clearly in or out needs no exact distance: the margin
        // comes out the same (the bounds' alone).
        const float grown = std::max(radius, 0.0f) + ShapeOverlap::kPolygonSkin;
        if (const int clear = Clear(s, centre, grown)) {
            const bool hit = inBounds && clear < 0;
            margin = std::min(margin, clear > 0 ? kMargin : std::clamp(hit ? -bounds : bounds, 0.0f, kMargin));
            return hit;
        }
        exact = ShapeOverlap::DistanceToQuad(s.corner, centre) - grown;
        touches = exact < ShapeOverlap::kSlack;
    }
    const bool hit = inBounds && touches;
    const float m = hit ? std::min(-bounds, -exact) : std::max(bounds, exact);
    margin = std::min(margin, std::clamp(m, 0.0f, kMargin));
    return hit;
}

void BallLookup::Overlapping(Vec2 centre, float radius, std::vector<engine::Object*>& out) const {
    out.clear();
    Hits(centre, radius);
    out.reserve(hits_.size());
    for (uint32_t i : hits_)
        if (!shapes_[i].object->destroying()) out.push_back(shapes_[i].object);
}

void BallLookup::PointSquares::Fill(const std::vector<Vec2>& points, std::vector<uint32_t>& of) {
    Vec2 high{-FLT_MAX, -FLT_MAX};
    low = {FLT_MAX, FLT_MAX};
    for (const Vec2& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    side = std::max({0.5f, (high.x - low.x) / 256, (high.y - low.y) / 256});
    columns = std::clamp(static_cast<int>((high.x - low.x) / side) + 1, 1, 257);
    rows = std::clamp(static_cast<int>((high.y - low.y) / side) + 1, 1, 257);
    FillSquares(static_cast<size_t>(columns) * static_cast<size_t>(rows), points.size(),
                [&](uint32_t j) { return Of(points[j]); }, start, items, of);
}

size_t BallLookup::PointSquares::Of(Vec2 p) const {
    const int c = std::clamp(static_cast<int>((p.x - low.x) / side), 0, columns - 1);
    const int r = std::clamp(static_cast<int>((p.y - low.y) / side), 0, rows - 1);
    return static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c);
}

void BallLookup::AskAll(Kept& k, const std::vector<Vec2>& points, float radius) {
    k.points = points;
    k.squares.Fill(points, squareOf_);
    k.at.assign(points.size(), 0);
    k.size.assign(points.size(), 0);
    k.room.assign(points.size(), 0);
    k.margin.assign(points.size(), kMargin);
    k.objects.clear();
    k.changed.clear();
    k.radius = radius;
    k.exact = true;
    k.shift = {};
    k.drift = 0;
    k.valid = !shapes_.empty() && !points.empty();
    if (!k.valid) return;
    const PointSquares& sq = k.squares;
    // The same test as a single question, shape by shape in creation order: each point's shapes
    // come out in that order.
    const float reach = std::max(radius, 0.0f) + 2 * ShapeOverlap::kSlack;
    const float near = reach + kMargin;
    const float margin = near + 1e-3f;  // a little more, against rounding
    pairs_.clear();
    for (uint32_t i = 0; i < shapes_.size(); ++i) {
        const Shape& s = shapes_[i];
        const int c0 = std::max(Square((s.low.x - margin - sq.low.x) / sq.side), 0);
        const int c1 = std::min(Square((s.high.x + margin - sq.low.x) / sq.side), sq.columns - 1);
        const int r0 = std::max(Square((s.low.y - margin - sq.low.y) / sq.side), 0);
        const int r1 = std::min(Square((s.high.y + margin - sq.low.y) / sq.side), sq.rows - 1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const size_t b = static_cast<size_t>(r) * static_cast<size_t>(sq.columns) + static_cast<size_t>(c);
                for (uint32_t m = sq.start[b]; m < sq.start[b + 1]; ++m) {
                    const uint32_t j = sq.items[m];
                    const Vec2 centre = points[j];
                    if (centre.x + near < s.low.x || centre.x - near > s.high.x || centre.y + near < s.low.y ||
                        centre.y - near > s.high.y)
                        continue;
                    if (HitAndMargin(s, centre, radius, reach, k.margin[j])) pairs_.emplace_back(j, i);
                }
            }
    }
    FillSquares(points.size(), pairs_.size(), [&](uint32_t m) { return pairs_[m].first; }, newStart_, pairSquares_, squareOf_);
    k.objects.resize(pairSquares_.size());
    for (size_t m = 0; m < pairSquares_.size(); ++m) k.objects[m] = shapes_[pairs_[pairSquares_[m]].second].object;
    k.Packed(newStart_);
}

void BallLookup::Kept::Packed(const std::vector<uint32_t>& start) {
    const size_t n = start.size() - 1;
    at.assign(start.begin(), start.end() - 1);
    size.resize(n);
    for (size_t i = 0; i < n; ++i) size[i] = start[i + 1] - start[i];
    room = size;
    inUse = start.back();
}

void BallLookup::Kept::Answer(uint32_t i, const std::vector<uint32_t>& hits, const std::vector<Shape>& shapes) {
    const uint32_t n = static_cast<uint32_t>(hits.size());
    if (n > room[i]) {
        // No room where it stood: at the end.
        at[i] = static_cast<uint32_t>(objects.size());
        room[i] = n;
        objects.resize(objects.size() + n);
    }
    for (uint32_t h = 0; h < n; ++h) objects[at[i] + h] = shapes[hits[h]].object;
    inUse = inUse + n - size[i];
    size[i] = n;
}

void BallLookup::AskEach(const std::vector<Vec2>& points, float radius) {
    ++asks_;
    Kept* k = nullptr;
    for (Kept& one : kept_)
        if (one.radius == radius && (one.valid || !k)) k = &one;
    if (!k) {
        if (kept_.size() < 4) {
            k = &kept_.emplace_back();
        } else {
            k = &kept_.front();
            for (Kept& one : kept_)
                if (one.used < k->used) k = &one;
        }
        k->valid = false;
    }
    k->used = asks_;
    each_ = k;
    if (!k->valid || shapes_.empty() || points.empty()) {
        AskAll(*k, points, radius);
        return;
    }
    // The kept points that a shape which came, went or changed could reach are asked again.
    const PointSquares& sq = k->squares;
    const float reach = std::max(radius, 0.0f) + 2 * ShapeOverlap::kSlack;
    const float margin = reach + kMargin + 2e-3f;
    stale_.assign(k->points.size(), 0);
    for (const auto& [lo, hi] : k->changed) {
        const int c0 = std::max(Square((lo.x - margin - sq.low.x) / sq.side), 0);
        const int c1 = std::min(Square((hi.x + margin - sq.low.x) / sq.side), sq.columns - 1);
        const int r0 = std::max(Square((lo.y - margin - sq.low.y) / sq.side), 0);
        const int r1 = std::min(Square((hi.y + margin - sq.low.y) / sq.side), sq.rows - 1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const size_t b = static_cast<size_t>(r) * static_cast<size_t>(sq.columns) + static_cast<size_t>(c);
                for (uint32_t m = sq.start[b]; m < sq.start[b + 1]; ++m) {
                    const uint32_t j = sq.items[m];
                    const Vec2 p = k->points[j];
                    if (!(p.x + margin < lo.x || p.x - margin > hi.x || p.y + margin < lo.y || p.y - margin > hi.y)) stale_[j] = 1;
                }
            }
    }
    // A point that stands where one stood (moved with the field, if it moved) takes its answer:
    // as it was when no shape moved, or when every shape near was far enough from the edge of
    // being found that moving a little with the field could not change it.
    const float need = 2 * (k->drift + 2 * kEven) + 1e-5f;
    auto standsAt = [&](Vec2 p, uint32_t j) {
        const Vec2 q = k->points[j];
        if (k->exact && q == p) return true;
        const Vec2 was = p - k->shift;
        return std::fabs(was.x - q.x) <= kEven && std::fabs(was.y - q.y) <= kEven;
    };
    auto takes = [&](Vec2 p, uint32_t j) { return !stale_[j] && ((k->exact && k->points[j] == p) || k->margin[j] > need); };
    // Nearly always the same points in the same order: the kept ones stay as they are, where
    // they stood when asked, and only the answers near a change are worked out again.
    bool inPlace = points.size() == k->points.size();
    for (uint32_t i = 0; inPlace && i < points.size(); ++i) inPlace = standsAt(points[i], i);
    if (inPlace) {
        k->changed.clear();
        for (uint32_t i = 0; i < points.size(); ++i)
            if (!takes(points[i], i)) {
                Hits(points[i], radius, &k->margin[i]);
                k->Answer(i, hits_, shapes_);
            }
        if (k->objects.size() > 2 * k->inUse + 64) {
            // Packed again once most of the room is left behind.
            newStart_.assign(points.size() + 1, 0);
            newObjects_.clear();
            for (uint32_t i = 0; i < points.size(); ++i) {
                newObjects_.insert(newObjects_.end(), k->objects.begin() + k->at[i], k->objects.begin() + k->at[i] + k->size[i]);
                newStart_[i + 1] = static_cast<uint32_t>(newObjects_.size());
            }
            k->objects.swap(newObjects_);
            k->Packed(newStart_);
        }
        return;
    }
    // Points came or went: each finds where it stood before (most often the next one along).
    newStart_.assign(points.size() + 1, 0);
    newMargin_.assign(points.size(), kMargin);
    newObjects_.clear();
    uint32_t next = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 p = points[i];
        int from = -1;
        if (next < k->points.size() && standsAt(p, next) && takes(p, next)) from = static_cast<int>(next);
        if (from < 0) {
            const Vec2 was = p - k->shift;
            const int c0 = std::min(std::max(Square((was.x - kEven - sq.low.x) / sq.side), 0), sq.columns - 1);
            const int c1 = std::max(std::min(Square((was.x + kEven - sq.low.x) / sq.side), sq.columns - 1), 0);
            const int r0 = std::min(std::max(Square((was.y - kEven - sq.low.y) / sq.side), 0), sq.rows - 1);
            const int r1 = std::max(std::min(Square((was.y + kEven - sq.low.y) / sq.side), sq.rows - 1), 0);
            for (int r = r0; r <= r1 && from < 0; ++r)
                for (int c = c0; c <= c1 && from < 0; ++c) {
                    const size_t b = static_cast<size_t>(r) * static_cast<size_t>(sq.columns) + static_cast<size_t>(c);
                    for (uint32_t m = sq.start[b]; m < sq.start[b + 1]; ++m)
                        if (const uint32_t j = sq.items[m]; standsAt(p, j) && takes(p, j)) {
                            from = static_cast<int>(j);
                            break;
                        }
                }
        }
        if (from >= 0) {
            const uint32_t j = static_cast<uint32_t>(from);
            newMargin_[i] = k->exact && k->points[j] == p ? k->margin[j] : k->margin[j] - need;
            newObjects_.insert(newObjects_.end(), k->objects.begin() + k->at[j], k->objects.begin() + k->at[j] + k->size[j]);
            next = j + 1;
        } else {
            Hits(p, radius, &newMargin_[i]);
            for (uint32_t h : hits_) newObjects_.push_back(shapes_[h].object);
        }
        newStart_[i + 1] = static_cast<uint32_t>(newObjects_.size());
    }
    k->points = points;
    k->squares.Fill(points, squareOf_);
    k->objects.swap(newObjects_);
    k->Packed(newStart_);
    k->margin.swap(newMargin_);
    k->changed.clear();
    k->exact = true;
    k->shift = {};
    k->drift = 0;
}

const std::vector<engine::Object*>& BallLookup::Each(size_t i) const {
    answer_.clear();
    if (!each_ || i >= each_->at.size()) return answer_;
    for (uint32_t m = each_->at[i]; m < each_->at[i] + each_->size[i]; ++m)
        if (engine::Object* o = each_->objects[m]; !o->destroying()) answer_.push_back(o);
    return answer_;
}

void BallLookup::ForgetAnswers() {
    for (Kept& k : kept_) {
        k.valid = false;
        k.changed.clear();
    }
}

bool BallLookup::SameShape(const Shape& a, const Shape& b) {
    if (a.object != b.object || a.round != b.round || a.low != b.low || a.high != b.high) return false;
    if (a.round) return a.centre == b.centre && a.radius == b.radius;
    for (int i = 0; i < 4; ++i)
        if (a.corner[i] != b.corner[i]) return false;
    return true;
}

void BallLookup::NoteChanges(size_t before) {
    bool any = false;
    for (const Kept& k : kept_) any = any || k.valid;
    if (!any) return;
    // The shapes of the members that changed, as they were and as they are, by the colliders' ids:
    // those of one collider are paired up. Every other shape stayed as it was.
    auto byId = [](const Shape& a, const Shape& b) { return a.id < b.id; };
    if (!std::is_sorted(gone_.begin(), gone_.end(), byId)) std::sort(gone_.begin(), gone_.end(), byId);
    if (!std::is_sorted(came_.begin(), came_.end(), byId)) std::sort(came_.begin(), came_.end(), byId);
    matched_.clear();
    sameAgain_.clear();
    std::vector<std::pair<std::pair<Vec2, Vec2>, bool>> changed;  // bounds, and whether after the take
    auto note = [&](const Shape& s, bool after) {
        // A shape inside one just noted (a bubble's box in its circle) adds nothing.
        for (size_t n = changed.size(), back = n > 3 ? n - 3 : 0; back < n; ++back)
            if (const auto& [box, then] = changed[back]; then == after && box.first.x <= s.low.x && box.first.y <= s.low.y &&
                                                         s.high.x <= box.second.x && s.high.y <= box.second.y)
                return;
        changed.push_back({{s.low, s.high}, after});
    };
    size_t a = 0, b = 0, same = before - gone_.size();
    while (a < gone_.size() || b < came_.size()) {
        if (b == came_.size() || (a < gone_.size() && gone_[a].id < came_[b].id)) {
            note(gone_[a], false);
            ++a;
        } else if (a == gone_.size() || came_[b].id < gone_[a].id) {
            note(came_[b], true);
            ++b;
        } else {
            if (SameShape(gone_[a], came_[b])) {
                ++same;
                sameAgain_.push_back(static_cast<uint32_t>(b));
            } else {
                matched_.emplace_back(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
            }
            ++a, ++b;
        }
    }
    // When most of the shapes moved, the field moved: by what the first of them moved, if most
    // moved so.
    Vec2 by{};
    bool moved = false;
    if (matched_.size() > same) {
        const Shape &from = gone_[matched_.front().first], &to = came_[matched_.front().second];
        by = from.round ? to.centre - from.centre : to.corner[0] - from.corner[0];
        size_t with = 0;
        offMove_.clear();
        for (const auto& [i, j] : matched_) with += offMove_.emplace_back(OffMove(gone_[i], came_[j], by)) <= kEven;
        moved = with * 2 > matched_.size() + same;
    }
    float drift = 0;  // the most a shape that moved with the field moved off its move
    for (size_t m = 0; m < matched_.size(); ++m) {
        if (moved)
            if (const float off = offMove_[m]; off <= kEven) {
                drift = std::max(drift, off);
                continue;
            }
        note(gone_[matched_[m].first], false);
        note(came_[matched_[m].second], true);
    }
    if (moved && same > 0) {  // the shapes that stayed put did not move with the field
        auto stayed = [&](const Shape& s) {
            note(s, false);
            note(s, true);
        };
        for (uint32_t j : sameAgain_) stayed(came_[j]);
        size_t c = 0;  // the shapes of members that did not change are not in came_
        for (const Shape& s : shapes_) {
            while (c < came_.size() && came_[c].id < s.id) ++c;
            if (c == came_.size() || came_[c].id != s.id) stayed(s);
        }
    }
    const size_t limit = std::max<size_t>(256, 4 * shapes_.size());
    for (Kept& k : kept_) {
        if (!k.valid) continue;
        if (k.changed.size() + changed.size() > limit || k.drift + drift > 8 * kEven) {
            k.valid = false;
            k.changed.clear();
            continue;
        }
        // Where the points stood when they were asked about.
        const Vec2 was = k.shift, now = moved ? k.shift + by : k.shift;
        for (const auto& [box, after] : changed) {
            const Vec2 off = after ? now : was;
            k.changed.emplace_back(box.first - off, box.second - off);
        }
        if (moved) {
            k.exact = false;
            k.shift = now;
            k.drift += drift;
        }
    }
}
