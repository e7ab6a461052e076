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

bool BallLookup::Carry(Member& m) {
    const auto& comps = m.object->components();
    const engine::Id last = comps.empty() ? 0 : comps.back()->id();
    if (m.count == comps.size() && m.lastId == last) {
        bool alive = true;
        for (const Part& p : m.parts) alive = alive && p.ref;
        if (alive) return false;
    }
    m.count = comps.size();
    m.lastId = last;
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
    return true;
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
    std::vector<Member> old;
    old.swap(members_);
    if (layer != layer_) old.clear();
    // Both lists run in creation order: what is known of an object is found walking along.
    size_t k = 0;
    for (engine::Object* o : all) {
        if (o->layer() != layer) continue;
        while (k < old.size() && old[k].id < o->id()) ++k;
        if (k < old.size() && old[k].id == o->id()) {
            members_.push_back(std::move(old[k++]));
        } else {
            Member m;
            m.object = o;
            m.id = o->id();
            members_.push_back(std::move(m));
        }
    }
    taken_ = true;
    layer_ = layer;
    objectCount_ = all.size();
    lastObject_ = all.empty() ? 0 : all.back()->id();
    layerChanges_ = engine::Object::LayerChangeCount();
}

void BallLookup::Forget() {
    taken_ = false;
    built_ = false;
    members_.clear();
    shapes_.clear();
}

bool BallLookup::Take(int layer) {
    const auto& all = engine::AllObjects();
    const uint64_t now = engine::Transform::ChangeCount();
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
    for (Member& m : members_) {
        const bool active = m.object->activeInHierarchy();
        bool stale = !m.placed || active != m.active;
        m.active = active;
        if (!active) {
            changed = changed || stale;
            continue;
        }
        stale = Carry(m) || stale;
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
            Place(m, now);
            changed = true;
        }
    }
    if (!known) {
        shapes_.clear();
        built_ = false;
        return false;
    }
    if (!changed) return true;
    shapes_.clear();
    for (const Member& m : members_) {
        if (!m.active) continue;
        for (const Part& p : m.parts)
            if (p.on && p.placed) shapes_.push_back(p.shape);
    }
    // The objects come in creation order, and so, nearly always, do their colliders.
    auto byId = [](const Shape& a, const Shape& b) { return a.id < b.id; };
    if (!std::is_sorted(shapes_.begin(), shapes_.end(), byId)) std::sort(shapes_.begin(), shapes_.end(), byId);
    Index();
    built_ = true;
    return true;
}

void BallLookup::Index() {
    if (shapes_.empty()) return;
    Vec2 low{FLT_MAX, FLT_MAX}, high{-FLT_MAX, -FLT_MAX};
    reach_ = 0;
    for (const Shape& s : shapes_) {
        const Vec2 mid = (s.low + s.high) * 0.5f;
        low = {std::min(low.x, mid.x), std::min(low.y, mid.y)};
        high = {std::max(high.x, mid.x), std::max(high.y, mid.y)};
        reach_ = std::max({reach_, (s.high.x - s.low.x) * 0.5f, (s.high.y - s.low.y) * 0.5f});
    }
    origin_ = low;
    bucket_ = std::max({0.5f, (high.x - low.x) / 256, (high.y - low.y) / 256});
    columns_ = std::clamp(static_cast<int>((high.x - low.x) / bucket_) + 1, 1, 257);
    rows_ = std::clamp(static_cast<int>((high.y - low.y) / bucket_) + 1, 1, 257);
    auto square = [&](const Shape& s) {
        const Vec2 mid = (s.low + s.high) * 0.5f;
        const int c = std::clamp(static_cast<int>((mid.x - origin_.x) / bucket_), 0, columns_ - 1);
        const int r = std::clamp(static_cast<int>((mid.y - origin_.y) / bucket_), 0, rows_ - 1);
        return static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
    };
    FillSquares(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), shapes_.size(),
                [&](uint32_t i) { return square(shapes_[i]); }, bucketStart_, bucketItems_, squareOf_);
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

void BallLookup::Overlapping(Vec2 centre, float radius, std::vector<engine::Object*>& out) const {
    out.clear();
    if (shapes_.empty()) return;
    const float reach = std::max(radius, 0.0f) + 2 * ShapeOverlap::kSlack;
    const float wide = reach + reach_;  // the squares of every shape that could reach
    const int c0 = std::max(Square((centre.x - wide - origin_.x) / bucket_), 0);
    const int c1 = std::min(Square((centre.x + wide - origin_.x) / bucket_), columns_ - 1);
    const int r0 = std::max(Square((centre.y - wide - origin_.y) / bucket_), 0);
    const int r1 = std::min(Square((centre.y + wide - origin_.y) / bucket_), rows_ - 1);
    hits_.clear();
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const size_t b = static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
            for (uint32_t k = bucketStart_[b]; k < bucketStart_[b + 1]; ++k) {
                const uint32_t i = bucketItems_[k];
                const Shape& s = shapes_[i];
                if (centre.x + reach < s.low.x || centre.x - reach > s.high.x || centre.y + reach < s.low.y ||
                    centre.y - reach > s.high.y)
                    continue;
                const bool hit = s.round ? ShapeOverlap::CircleCircle(centre, radius, s.centre, s.radius)
                                         : ShapeOverlap::CircleQuad(centre, radius, s.corner);
                if (hit) hits_.push_back(i);
            }
        }
    std::sort(hits_.begin(), hits_.end());
    out.reserve(hits_.size());
    for (uint32_t i : hits_)
        if (!shapes_[i].object->destroying()) out.push_back(shapes_[i].object);
}

void BallLookup::AskEach(const std::vector<Vec2>& points, float radius) {
    eachStart_.assign(points.size() + 1, 0);
    eachShapes_.clear();
    if (shapes_.empty() || points.empty()) return;
    // The points in squares of their own; each shape looks in those its bounds could reach.
    Vec2 low{FLT_MAX, FLT_MAX}, high{-FLT_MAX, -FLT_MAX};
    for (const Vec2& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const float side = std::max({0.5f, (high.x - low.x) / 256, (high.y - low.y) / 256});
    const int columns = std::clamp(static_cast<int>((high.x - low.x) / side) + 1, 1, 257);
    const int rows = std::clamp(static_cast<int>((high.y - low.y) / side) + 1, 1, 257);
    auto square = [&](Vec2 p) {
        const int c = std::clamp(static_cast<int>((p.x - low.x) / side), 0, columns - 1);
        const int r = std::clamp(static_cast<int>((p.y - low.y) / side), 0, rows - 1);
        return static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c);
    };
    FillSquares(static_cast<size_t>(columns) * static_cast<size_t>(rows), points.size(),
                [&](uint32_t j) { return square(points[j]); }, pointStart_, pointItems_, squareOf_);
    // The same test as a single question, shape by shape in creation order: each point's shapes
    // come out in that order.
    const float reach = std::max(radius, 0.0f) + 2 * ShapeOverlap::kSlack;
    const float margin = reach + 1e-3f;  // a little more, against rounding
    pairs_.clear();
    for (uint32_t i = 0; i < shapes_.size(); ++i) {
        const Shape& s = shapes_[i];
        const int c0 = std::max(Square((s.low.x - margin - low.x) / side), 0);
        const int c1 = std::min(Square((s.high.x + margin - low.x) / side), columns - 1);
        const int r0 = std::max(Square((s.low.y - margin - low.y) / side), 0);
        const int r1 = std::min(Square((s.high.y + margin - low.y) / side), rows - 1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const size_t b = static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c);
                for (uint32_t k = pointStart_[b]; k < pointStart_[b + 1]; ++k) {
                    const uint32_t j = pointItems_[k];
                    const Vec2 centre = points[j];
                    if (centre.x + reach < s.low.x || centre.x - reach > s.high.x || centre.y + reach < s.low.y ||
                        centre.y - reach > s.high.y)
                        continue;
                    const bool hit = s.round ? ShapeOverlap::CircleCircle(centre, radius, s.centre, s.radius)
                                             : ShapeOverlap::CircleQuad(centre, radius, s.corner);
                    if (hit) pairs_.emplace_back(j, i);
                }
            }
    }
    FillSquares(points.size(), pairs_.size(), [&](uint32_t k) { return pairs_[k].first; }, eachStart_, eachShapes_, squareOf_);
    for (uint32_t& k : eachShapes_) k = pairs_[k].second;
}

const std::vector<engine::Object*>& BallLookup::Each(size_t i) const {
    answer_.clear();
    if (i + 1 >= eachStart_.size()) return answer_;
    if (eachStart_[i] == eachStart_[i + 1]) return answer_;
    for (uint32_t k = eachStart_[i]; k < eachStart_[i + 1]; ++k)
        if (engine::Object* o = shapes_[eachShapes_[k]].object; !o->destroying()) answer_.push_back(o);
    return answer_;
}
