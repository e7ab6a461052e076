#include "field/BallLookup.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/physics2d.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "field/ShapeOverlap.h"

using engine::Vec2;

const BallLookup::Carried& BallLookup::CarriedBy(engine::Object* o) {
    const auto& comps = o->components();
    Carried& c = carried_[o->id()];
    const engine::Id last = comps.empty() ? 0 : comps.back()->id();
    if (c.count == comps.size() && c.lastId == last) {
        bool alive = true;
        for (const auto& [ref, round] : c.colliders) alive = alive && ref;
        if (alive) return c;
    }
    c = Carried{comps.size(), last, false, {}};
    for (const auto& comp : comps) {
        if (dynamic_cast<const engine::Rigidbody2D*>(comp.get())) c.unknown = true;
        auto* col = dynamic_cast<engine::Collider2D*>(comp.get());
        if (!col) continue;
        const bool round = dynamic_cast<engine::CircleCollider2D*>(col) != nullptr;
        if (!round && !dynamic_cast<engine::BoxCollider2D*>(col)) c.unknown = true;
        c.colliders.emplace_back(col, round);
    }
    return c;
}

bool BallLookup::BodyAbove(const engine::Transform* parent) {
    if (!parent) return false;
    for (auto [p, answer] : parents_)
        if (p == parent) return answer;
    bool answer = false;
    for (const engine::Transform* p = parent; p && !answer; p = p->parent())
        answer = p->gameObject()->GetComponent<engine::Rigidbody2D>() != nullptr;
    parents_.emplace_back(parent, answer);
    return answer;
}

bool BallLookup::Take(int layer) {
    engine::Physics2D::SyncTransforms();
    shapes_.clear();
    parents_.clear();
    for (engine::Object* o : engine::AllObjects()) {
        if (o->layer() != layer || !o->activeInHierarchy()) continue;
        const Carried& carried = CarriedBy(o);
        if (carried.colliders.empty()) continue;
        const engine::Transform* t = o->transform();
        if (carried.unknown || BodyAbove(t->parent())) {
            shapes_.clear();
            return false;
        }
        for (const auto& [ref, round] : carried.colliders) {
            engine::Collider2D* c = ref.get();
            if (!c->enabled() || c->destroying()) continue;
            Shape s{c->id(), o, false, {}, 0, {}, {FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX}};
            if (round) {
                auto* circle = static_cast<engine::CircleCollider2D*>(c);
                const engine::Vec3 sc = t->lossyScale();
                s.radius = circle->radius() * std::max(std::fabs(sc.x), std::fabs(sc.y));
                if (s.radius < 1e-4f) continue;  // no shape until it grows
                const Vec2 off = circle->offset();
                const engine::Vec3 w = t->TransformPoint({off.x, off.y, 0});
                s.round = true;
                s.centre = {w.x, w.y};
                s.low = {w.x - s.radius, w.y - s.radius};
                s.high = {w.x + s.radius, w.y + s.radius};
            } else {
                auto* box = static_cast<engine::BoxCollider2D*>(c);
                const Vec2 h = box->size() * 0.5f, off = box->offset();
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
            shapes_.push_back(s);
        }
    }
    // The objects come in creation order, and so, nearly always, do their colliders.
    auto byId = [](const Shape& a, const Shape& b) { return a.id < b.id; };
    if (!std::is_sorted(shapes_.begin(), shapes_.end(), byId)) std::sort(shapes_.begin(), shapes_.end(), byId);
    if (shapes_.empty()) return true;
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
    bucketStart_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_) + 1, 0);
    for (const Shape& s : shapes_) ++bucketStart_[square(s) + 1];
    for (size_t i = 1; i < bucketStart_.size(); ++i) bucketStart_[i] += bucketStart_[i - 1];
    bucketItems_.resize(shapes_.size());
    std::vector<uint32_t> fill(bucketStart_.begin(), bucketStart_.end() - 1);
    for (uint32_t i = 0; i < shapes_.size(); ++i) bucketItems_[fill[square(shapes_[i])]++] = i;
    return true;
}

std::vector<engine::Object*> BallLookup::Overlapping(Vec2 centre, float radius) const {
    std::vector<engine::Object*> out;
    if (shapes_.empty()) return out;
    const float reach = std::max(radius, 0.0f) + 2 * ShapeOverlap::kSlack;
    const float wide = reach + reach_;  // the squares of every shape that could reach
    const int c0 = std::max(static_cast<int>(std::floor((centre.x - wide - origin_.x) / bucket_)), 0);
    const int c1 = std::min(static_cast<int>(std::floor((centre.x + wide - origin_.x) / bucket_)), columns_ - 1);
    const int r0 = std::max(static_cast<int>(std::floor((centre.y - wide - origin_.y) / bucket_)), 0);
    const int r1 = std::min(static_cast<int>(std::floor((centre.y + wide - origin_.y) / bucket_)), rows_ - 1);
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
    return out;
}
