#include "physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

namespace {
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V2(const b2Vec2& v) { return {v.x, v.y}; }

bool InMask(const Collider2D* c, int mask) {
    return (static_cast<uint32_t>(mask) >> c->gameObject()->layer()) & 1u;
}

/// Whether any transform from `t` up to (not including) `stop` changed after `stamp`.
bool ChangedSince(const Transform* t, uint64_t stamp, const Transform* stop = nullptr) {
    for (; t && t != stop; t = t->parent())
        if (t->changeStamp() > stamp) return true;
    return false;
}

Rigidbody2D* BodyOn(const Transform* t) {
    auto* rb = t->gameObject()->GetComponent<Rigidbody2D>();
    return rb && !rb->destroying() && rb->isActiveAndEnabled() ? rb : nullptr;
}
}  // namespace

Rigidbody2D* PhysicsWorld::FindBody(const Collider2D* c) {
    const Transform* t = c->transform();
    if (!c->ownBodiless_)
        if (Rigidbody2D* rb = BodyOn(t)) return rb;
    // Nothing a sync does changes which bodies there are: siblings share their parent's answer.
    const Transform* p = t->parent();
    if (!p) return nullptr;
    if (p != bodyAskedOf_) {
        bodyAskedOf_ = p;
        bodyFound_ = nullptr;
        for (; p; p = p->parent())
            if ((bodyFound_ = BodyOn(p))) break;
    }
    return bodyFound_;
}

namespace {

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

bool ById(const Collider2D* a, const Collider2D* b) { return a->id() < b->id(); }

/// Calls `f` on each collider of the object and its descendants, inactive ones too, in the order
/// GetComponentsInChildren lists them (a body is added to each falling bubble: no list is made).
template <class F>
void ForCollidersBelow(Object* o, const F& f) {
    for (const auto& comp : o->components())
        if (auto* c = detail::ComponentAs<Collider2D>(comp.get()); c && !detail::DetachedComponent(comp.get())) f(c);
    for (Transform* ch : o->transform()->children()) ForCollidersBelow(ch->gameObject(), f);
}

/// Convex hull (counter-clockwise) of `p` (which it sorts) into `h`, with near-equal points welded.
void Hull(std::vector<b2Vec2>& p, std::vector<b2Vec2>& h) {
    std::sort(p.begin(), p.end(), [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const float weld = 0.25f * b2_linearSlop * b2_linearSlop;
    p.erase(std::unique(p.begin(), p.end(), [&](const b2Vec2& a, const b2Vec2& b) { return b2DistanceSquared(a, b) < weld; }),
            p.end());
    if (p.size() < 3) {
        h = p;
        return;
    }
    auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) { return b2Cross(a - o, b - o); };
    h.resize(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
}

float Area(const std::vector<b2Vec2>& h) {
    float a = 0;
    for (size_t i = 0; i < h.size(); ++i) a += b2Cross(h[i], h[(i + 1) % h.size()]);
    return 0.5f * a;
}
}  // namespace

// --- shapes ---

ShapeSink::ShapeSink(const Collider2D& collider, b2Body* body, Pose2D frame, std::vector<b2Fixture*>& out,
                     std::vector<std::unique_ptr<b2Shape>>* keep)
    : collider_(collider), body_(body), frame_(frame), toFrame_(-frame.radians), out_(out), keep_(keep) {}

b2Vec2 ShapeSink::Map(Vec2 local) const {
    Vec3 w = collider_.transform()->TransformPoint(Vec3(local.x, local.y, 0));
    return b2Mul(toFrame_, b2Vec2(w.x - frame_.position.x, w.y - frame_.position.y));
}

void ShapeSink::Add(const b2Shape& shape) {
    if (keep_) {
        // The copy a fixture would make of it.
        switch (shape.GetType()) {
            case b2Shape::e_circle: keep_->push_back(std::make_unique<b2CircleShape>(static_cast<const b2CircleShape&>(shape))); break;
            case b2Shape::e_polygon: keep_->push_back(std::make_unique<b2PolygonShape>(static_cast<const b2PolygonShape&>(shape))); break;
            case b2Shape::e_edge: keep_->push_back(std::make_unique<b2EdgeShape>(static_cast<const b2EdgeShape&>(shape))); break;
            default: break;
        }
        return;
    }
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = collider_.material().friction;
    fd.restitution = collider_.material().bounciness;
    fd.density = 1;
    fd.isSensor = collider_.isTrigger();
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
    out_.push_back(body_->CreateFixture(&fd));
}

void ShapeSink::Circle(Vec2 localCenter, float radius) {
    Vec3 s = collider_.transform()->lossyScale();
    const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    if (r < 1e-4f) return;  // a zero-sized shape takes no part until it grows
    b2CircleShape c;
    c.m_p = Map(localCenter);
    c.m_radius = r;
    Add(c);
}

void ShapeSink::Polygon(std::span<const Vec2> localPoints) {
    // Kept from shape to shape: a field's worth of boxes is made in one frame.
    thread_local std::vector<b2Vec2> mapped, h;
    mapped.clear();
    for (Vec2 p : localPoints) mapped.push_back(Map(p));
    Hull(mapped, h);
    if (h.size() < 3 || Area(h) < 1e-6f) return;  // degenerate (e.g. scaled to zero)
    if (h.size() > b2_maxPolygonVertices) {
        Log::Error("polygon collider on " + collider_.name() + " has more than 8 hull points; ignored");
        return;
    }
    b2PolygonShape poly;
    poly.Set(h.data(), static_cast<int32>(h.size()));
    Add(poly);
}

void ShapeSink::Edge(Vec2 localA, Vec2 localB) {
    b2Vec2 a = Map(localA), b = Map(localB);
    if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) return;
    b2EdgeShape e;
    e.SetTwoSided(a, b);
    Add(e);
}

void DropQueryShapes(QueryShapes* q) { delete q; }

void QueryShapes::Place(Pose2D frame) {
    xf.Set(B2(frame.position), frame.radians);
    boxes.resize(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        shapes[i]->ComputeAABB(&boxes[i], xf, 0);
        // Wider than the shape: a query's own test decides, the box only rules out the far ones.
        boxes[i].lowerBound -= b2Vec2(b2_aabbExtension, b2_aabbExtension);
        boxes[i].upperBound += b2Vec2(b2_aabbExtension, b2_aabbExtension);
    }
}

// --- world ---

PhysicsWorld::PhysicsWorld() : world_(B2(Physics2D::gravity())) {
    world_.SetContactFilter(this);
    world_.SetContactListener(this);
    // Bodies never sleep: a resting body must still notice static colliders moved onto it (the
    // field moves by its transforms), and the game has only a handful of bodies.
    world_.SetAllowSleeping(false);
    syncedMatrix_ = LayerMatrixVersion();
    syncedLayers_ = Object::LayerChangeCount();
    current_ = this;
}

PhysicsWorld::~PhysicsWorld() {
    world_.SetContactListener(nullptr);
    for (Collider2D* c : colliders_) {
        c->registered_ = false;
        c->parked_ = false;
        c->stale_ = false;
        c->query_.reset();
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
    if (current_ == this) current_ = nullptr;
}

void PhysicsWorld::Add(Collider2D* c) {
    // A body that comes on its object later says so (AddBody): the field's cells are made with
    // the level, and need not be asked again when they are first switched on in a landing.
    c->ownBodiless_ = !BodyOn(c->transform());
    c->registered_ = true;
    c->index_ = colliders_.size();
    colliders_.push_back(c);
}

void PhysicsWorld::Unregister(Collider2D* c) {
    if (!c->registered_) return;
    ReleaseFixtures(c);
    c->registered_ = false;
    Collider2D* last = colliders_.back();
    colliders_[c->index_] = last;
    last->index_ = c->index_;
    colliders_.pop_back();
}

void PhysicsWorld::ParkMade(Collider2D* c) {
    // Switching the body off ends its contacts and takes its proxies out, in the order
    // destroying it would: the broad phase, and so the order of later contacts, stay the same.
    if ((c->ownBody_ || c->query_) && !c->dirty_) {
        if (c->ownBody_) c->ownBody_->SetEnabled(false);
        else SwitchOffQueryOnly(c);
        c->parked_ = true;
        return;
    }
    // Nothing kept: the rebuild the next sync would make of it (switched off) is already done.
    ReleaseFixtures(c);
    c->dirty_ = false;
}

bool PhysicsWorld::KeptOutOfWorld(const Collider2D* c, const Rigidbody2D* body) const {
    return c->queryOnly_ && !body && !((movingReach_ >> c->gameObject()->layer()) & 1u);
}

uint32_t PhysicsWorld::MovingReach() const {
    uint32_t reach = 0;
    for (const Rigidbody2D* rb : bodies_) {
        if (rb->body_->GetType() == b2_staticBody) continue;
        for (const Collider2D* c : rb->colliders_) reach |= LayerCollisionRow(c->gameObject()->layer());
    }
    return reach;
}

void PhysicsWorld::SwitchOnQueryOnly(Collider2D* c) {
    c->query_->index = queryOnly_.size();
    queryOnly_.push_back(c);
    queryLayersStale_ = true;
}

void PhysicsWorld::SwitchOffQueryOnly(Collider2D* c) {
    Collider2D* last = queryOnly_.back();
    queryOnly_[c->query_->index] = last;
    last->query_->index = c->query_->index;
    queryOnly_.pop_back();
    queryLayersStale_ = true;
}

uint32_t PhysicsWorld::QueryOnlyLayers() {
    if (queryLayersStale_ || queryLayersAt_ != Object::LayerChangeCount()) {
        queryLayers_ = 0;
        for (Collider2D* c : queryOnly_) queryLayers_ |= 1u << c->gameObject()->layer();
        queryLayersAt_ = Object::LayerChangeCount();
        queryLayersStale_ = false;
    }
    return queryLayers_;
}

template <class Test>
void PhysicsWorld::QueryOnlyHits(uint32_t mask, const b2AABB& box, std::vector<Collider2D*>& out, Test test) {
    if (!(QueryOnlyLayers() & mask)) return;
    for (Collider2D* c : queryOnly_) {
        if (!InMask(c, static_cast<int>(mask))) continue;
        const QueryShapes& q = *c->query_;
        for (size_t i = 0; i < q.shapes.size(); ++i)
            if (b2TestOverlap(q.boxes[i], box) && test(*q.shapes[i], q.xf)) {
                out.push_back(c);
                break;
            }
    }
}

void PhysicsWorld::ReleaseFixtures(Collider2D* c) {
    if (c->stale_) DropStale(c);
    if (c->query_) {
        if (!c->parked_) SwitchOffQueryOnly(c);
        c->query_.reset();
    }
    c->parked_ = false;
    for (b2Fixture* f : c->fixtures_) f->GetBody()->DestroyFixture(f);  // ends its contacts: exit events
    c->fixtures_.clear();
    if (c->ownBody_) {
        world_.DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    }
    if (Rigidbody2D* rb = c->attached_) {
        ++bodyChanges_;
        std::erase(rb->colliders_, c);
        c->attached_ = nullptr;
        UpdateMass(rb);
    }
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    if (rb->body_) return;
    Transform* t = rb->transform();
    Vec3 p = t->position();
    b2BodyDef bd;
    bd.type = ToB2(rb->type_);
    bd.position = {p.x, p.y};
    bd.angle = t->rotation() * kDeg2Rad;
    bd.gravityScale = rb->gravityScale_;
    bd.bullet = rb->bullet_;
    bd.linearVelocity = B2(rb->velocity_);
    bd.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_.CreateBody(&bd);
    ++bodyChanges_;
    rb->scale_ = t->lossyScale();
    rb->index_ = bodies_.size();
    bodies_.push_back(rb);
    UpdateMass(rb);
    // Colliders below move onto the new body at the next sync.
    ForCollidersBelow(rb->gameObject(), [&](Collider2D* c) {
        c->bodiless_ = false;
        c->ownBodiless_ = false;
        if (c->registered_) Invalidate(c);
    });
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    std::vector<Collider2D*> attached;
    attached.swap(rb->colliders_);
    for (Collider2D* c : attached) {
        for (b2Fixture* f : c->fixtures_) rb->body_->DestroyFixture(f);
        c->fixtures_.clear();
        c->attached_ = nullptr;
        Invalidate(c);  // static again from the next sync
    }
    rb->velocity_ = V2(rb->body_->GetLinearVelocity());
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * kRad2Deg;
    world_.DestroyBody(rb->body_);
    ++bodyChanges_;
    rb->body_ = nullptr;
    Rigidbody2D* last = bodies_.back();
    bodies_[rb->index_] = last;
    last->index_ = rb->index_;
    bodies_.pop_back();
}

void PhysicsWorld::UpdateMass(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float mass = std::max(rb->mass_, 1e-4f);
    if (md.mass > 0) {
        md.I *= mass / md.mass;
    } else {
        md.center = {0, 0};
        md.I = mass * 0.05f;
    }
    md.mass = mass;
    b->SetMassData(&md);
}

void PhysicsWorld::Rebuild(Collider2D* c) {
    if (c->parked_ && c->active_ && !c->destroying() && !ChangedSince(c->transform(), c->builtAt_) && !FindBody(c) &&
        KeptOutOfWorld(c, nullptr) == (c->query_ != nullptr)) {
        // Switched on again as it was: the kept body is what a rebuild would make.
        c->parked_ = false;
        c->dirty_ = false;
        c->layer_ = c->gameObject()->layer();
        if (c->ownBody_) c->ownBody_->SetEnabled(true);
        else SwitchOnQueryOnly(c);
        return;
    }
    ReleaseFixtures(c);
    c->dirty_ = false;
    if (!c->active_ || c->destroying()) return;
    c->builtAt_ = Transform::ChangeCount();
    Transform* t = c->transform();
    c->layer_ = c->gameObject()->layer();
    c->scale_ = t->lossyScale();
    c->parent_ = t->parent();
    Rigidbody2D* rb = FindBody(c);
    if (KeptOutOfWorld(c, rb)) {
        Vec3 p = t->position();
        const Pose2D frame{{p.x, p.y}, t->rotation() * kDeg2Rad};
        c->query_.reset(new QueryShapes());
        ShapeSink sink(*c, nullptr, frame, c->fixtures_, &c->query_->shapes);
        c->AddShapes(sink);
        c->query_->Place(frame);
        SwitchOnQueryOnly(c);
        return;
    }
    if (rb && !rb->body_) AddBody(rb);
    b2Body* body;
    Pose2D frame;
    if (rb) {
        body = rb->body_;
        frame = {V2(body->GetPosition()), body->GetAngle()};
    } else {
        Vec3 p = t->position();
        frame = {{p.x, p.y}, t->rotation() * kDeg2Rad};
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.position = B2(frame.position);
        bd.angle = frame.radians;
        body = c->ownBody_ = world_.CreateBody(&bd);
    }
    ShapeSink sink(*c, body, frame, c->fixtures_);
    c->AddShapes(sink);
    if (rb) {
        ++bodyChanges_;
        c->attached_ = rb;
        rb->colliders_.push_back(c);
        UpdateMass(rb);
    }
}

inline uint32_t PhysicsWorld::Deferrable(Collider2D* c) {
    // KeptOutOfWorld with no body, its layer looked up once.
    if (!c->queryOnly_ || !c->active_ || c->destroying()) return 0;
    const Object* o = c->gameObject();
    const uint32_t bit = 1u << o->layer();
    if (movingReach_ & bit) return 0;
    const Transform* t = o->transform();
    // A body that comes on it or above it says so (AddBody); one that found none under the same
    // parent finds none now.
    if (!c->bodiless_ || t->parent() != c->bodilessUnder_) {
        if (FindBody(c)) return 0;
        c->bodiless_ = true;
        c->bodilessUnder_ = t->parent();
    }
    return bit;
}

void PhysicsWorld::Sync() {
    const uint64_t transforms = Transform::ChangeCount();
    const uint64_t layers = Object::LayerChangeCount();
    const uint64_t matrix = LayerMatrixVersion();
    if (!anyDirty_ && transforms == syncedTransforms_ && layers == syncedLayers_ && matrix == syncedMatrix_) return;
    bodyAskedOf_ = nullptr;  // what FindBody found holds for this sync only
    const bool moved = transforms != syncedTransforms_;
    const bool relayer = layers != syncedLayers_;
    const bool rematrix = matrix != syncedMatrix_;

    if (moved) {
        for (Rigidbody2D* rb : bodies_) {
            Transform* t = rb->transform();
            if (!ChangedSince(t, syncedTransforms_)) continue;
            if (Vec3 s = t->lossyScale(); s != rb->scale_) {
                rb->scale_ = s;
                for (Collider2D* c : rb->colliders_) Invalidate(c);
            }
            Vec3 p = t->position();
            rb->body_->SetTransform({p.x, p.y}, t->rotation() * kDeg2Rad);
            rb->body_->SetAwake(true);
        }
    }
    // A moving body that could touch query-only colliders brings them into the world, so that
    // it meets them as it would have; they leave it again when no such body is left.
    CheckMovingReach(layers, matrix, false);
    anyDirty_ = false;  // what the loop invalidates (a body made on the way) stays marked
    // Most static colliders share a parent (the field's bubbles): its chain is looked at once.
    const Transform* lastParent = nullptr;
    bool lastParentChanged = false;
    auto chainChanged = [&](const Transform* t) {
        if (t->changeStamp() > syncedTransforms_) return true;
        const Transform* p = t->parent();
        if (!p) return false;
        if (p != lastParent) {
            lastParent = p;
            lastParentChanged = ChangedSince(p, syncedTransforms_);
        }
        return lastParentChanged;
    };
    deferredLayers_ = 0;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (c->dirty_) {
            if (const uint32_t waits = Deferrable(c)) deferredLayers_ |= waits;
            else Rebuild(c);
            continue;
        }
        if (!c->active_) continue;
        if ((relayer && c->layer_ != c->gameObject()->layer()) || rematrix) {
            if (c->queryOnly_ && KeptOutOfWorld(c, c->attached_) != (c->query_ != nullptr)) {
                Rebuild(c);
                continue;
            }
            c->layer_ = c->gameObject()->layer();
            for (b2Fixture* f : c->fixtures_) f->Refilter();
        }
        if (!moved) continue;
        Transform* t = c->transform();
        if (Rigidbody2D* rb = c->attached_) {
            Transform* bt = rb->transform();
            if (t != bt && ChangedSince(t, syncedTransforms_, bt)) Rebuild(c);
        } else if (chainChanged(t)) {
            if (c->query_ && t->parent() == c->parent_ && t->lossyScale() == c->scale_ && !c->query_->shapes.empty()) {
                Vec3 p = t->position();
                c->query_->Place({{p.x, p.y}, t->rotation() * kDeg2Rad});
            } else if (!c->ownBody_ || t->parent() != c->parent_ || t->lossyScale() != c->scale_ || c->fixtures_.empty()) {
                Rebuild(c);
            } else {
                // Moved while nothing moving is near: its body waits where it stands (see CheckStale).
                Vec3 p = t->position();
                const bool waits = t->rotation() * kDeg2Rad == c->ownBody_->GetAngle() && OutOfReach(c, {p.x, p.y});
                if (waits) continue;
                if (c->stale_) Unstale(c);
                else c->ownBody_->SetTransform({p.x, p.y}, t->rotation() * kDeg2Rad);
            }
        }
    }
    CheckMovingReach(layers, matrix, true);  // bodies made on the way
    CheckStale();
    ++fullSyncs_;
    syncedTransforms_ = Transform::ChangeCount();
    syncedLayers_ = layers;
    syncedMatrix_ = matrix;
}

namespace {
b2AABB Empty() { return {{1e30f, 1e30f}, {-1e30f, -1e30f}}; }

/// The box around every proxy of a fixture, as Box2D placed it last.
void Cover(b2AABB& box, const b2Fixture* f) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(f->GetAABB(i));
}
}  // namespace

void PhysicsWorld::WorkOutReach() {
    // Box2D pairs two proxies when their fattened boxes overlap: each is fattened by at most
    // five margins, and a moving one by four of its steps ahead too; it moves one more step
    // before the pairs are looked for again. Further than that, nothing can meet.
    reachWas_.swap(reach_);
    reach_.clear();
    for (const Rigidbody2D* rb : bodies_) {
        const b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        Reach r{Empty(), 0};
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) Cover(r.box, f);
        for (const Collider2D* k : rb->colliders_) r.row |= LayerCollisionRow(k->gameObject()->layer());
        if (!r.row || !r.box.IsValid()) continue;
        const float m = 10 * b2_aabbExtension + (b2_aabbMultiplier + 2) * b->GetLinearVelocity().Length() * stepDt_ +
                        kReachSlack;
        r.box.lowerBound -= b2Vec2(m, m);
        r.box.upperBound += b2Vec2(m, m);
        reach_.push_back(r);
    }
    reachKnown_ = true;
    reachOfKnown_ = 0;
    auto same = [](const Reach& a, const Reach& b) {
        return a.row == b.row && a.box.lowerBound == b.box.lowerBound && a.box.upperBound == b.box.upperBound;
    };
    if (!std::equal(reach_.begin(), reach_.end(), reachWas_.begin(), reachWas_.end(), same)) ++reachChanges_;
}

bool PhysicsWorld::OutOfReach(Collider2D* c, b2Vec2 to) {
    if (c->fixtures_.empty()) return false;
    if (!reachKnown_) WorkOutReach();
    const int layer = c->gameObject()->layer();
    const uint32_t bit = 1u << layer;
    // Asked again as it was last found out of reach, with the same reach: the same answer.
    if (c->stale_) {
        const Stale& s = stale_[c->staleSlot_];
        if (s.reachAt == reachChanges_ && s.to == to && s.layer == bit) return true;
    }
    std::vector<b2AABB>& near = reachOf_[layer];
    if (!(reachOfKnown_ & bit)) {
        near.clear();
        for (const Reach& r : reach_)
            if (r.row & bit) near.push_back(r.box);
        reachOfKnown_ |= bit;
    }
    // Where its body stands, the box around its fixtures there: kept while it is stale.
    b2AABB at;
    b2Vec2 from;
    if (c->stale_) {
        at = stale_[c->staleSlot_].box;
        from = stale_[c->staleSlot_].at;
    } else {
        at = Empty();
        for (const b2Fixture* f : c->fixtures_) Cover(at, f);
        from = c->ownBody_->GetPosition();
    }
    const b2Vec2 d = to - from;
    const b2AABB moved{at.lowerBound + d, at.upperBound + d};
    for (const b2AABB& r : near)
        if (b2TestOverlap(r, at) || b2TestOverlap(r, moved)) return false;
    if (!c->stale_) {
        c->stale_ = true;
        c->staleSlot_ = static_cast<uint32_t>(stale_.size());
        stale_.push_back({c, at, from, d, bit, to, reachChanges_});
    } else {
        Stale& s = stale_[c->staleSlot_];
        s.shift = d;
        s.layer = bit;
        s.to = to;
        s.reachAt = reachChanges_;
    }
    return true;
}

void PhysicsWorld::Place(Collider2D* c) {
    c->stale_ = false;
    const Transform* t = c->transform();
    const Vec3 p = t->position();
    c->ownBody_->SetTransform({p.x, p.y}, t->rotation() * kDeg2Rad);
}

void PhysicsWorld::DropStale(Collider2D* c) {
    c->stale_ = false;
    stale_[c->staleSlot_] = stale_.back();
    stale_[c->staleSlot_].collider->staleSlot_ = c->staleSlot_;
    stale_.pop_back();
}

void PhysicsWorld::Unstale(Collider2D* c) {
    if (!c->stale_) return;
    DropStale(c);
    Place(c);
}

template <class Keep>
void PhysicsWorld::PlaceStale(Keep keep) {
    for (size_t i = 0; i < stale_.size();) {
        Collider2D* c = stale_[i].collider;
        if (keep(stale_[i])) {
            ++i;
            continue;
        }
        DropStale(c);
        Place(c);
    }
}

void PhysicsWorld::CheckStale() {
    if (stale_.empty()) return;
    reachKnown_ = false;  // bodies made, moved or sped up since
    PlaceStale([&](const Stale& s) {
        const Vec3 p = s.collider->transform()->position();
        return OutOfReach(s.collider, {p.x, p.y});
    });
    reachKnown_ = false;
}

void PhysicsWorld::PlaceSettled() {
    size_t placed = 0;
    PlaceStale([&](const Stale& s) {
        if (placed == kSettledPerStep || ChangedSince(s.collider->transform(), settledAt_)) return true;
        ++placed;
        return false;
    });
    settledAt_ = Transform::ChangeCount();
}

void PhysicsWorld::FlushStale(uint32_t mask, const b2AABB& box) {
    if (stale_.empty()) return;
    // A query meets a shape only inside the box around it: one whose body stands in the query's
    // box would be met there, one whose object now stands in it must be met where the object is.
    // The others cannot change the answer and wait.
    const b2Vec2 m(kStaleSlack, kStaleSlack);
    const b2AABB near{box.lowerBound - m, box.upperBound + m};
    PlaceStale([&](const Stale& s) {
        if (!(mask & s.layer)) return true;
        const b2AABB now{s.box.lowerBound + s.shift, s.box.upperBound + s.shift};
        return !b2TestOverlap(near, s.box) && !b2TestOverlap(near, now);
    });
}

void PhysicsWorld::MakeDeferred(int mask) {
    if (!(deferredLayers_ & static_cast<uint32_t>(mask))) return;
    deferredLayers_ = 0;
    bodyAskedOf_ = nullptr;
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->dirty_) Rebuild(colliders_[i]);
}

void PhysicsWorld::CheckMovingReach(uint64_t layers, uint64_t matrix, bool rebuildNow) {
    if (reachAt_[0] == bodyChanges_ && reachAt_[1] == layers && reachAt_[2] == matrix) return;
    reachAt_[0] = bodyChanges_, reachAt_[1] = layers, reachAt_[2] = matrix;
    const uint32_t reach = MovingReach();
    if (reach == movingReach_) return;
    movingReach_ = reach;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!c->queryOnly_ || !c->active_) continue;
        c->dirty_ = true;
        if (rebuildNow) Rebuild(c);
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody) continue;
        Transform* t = rb->transform();
        const b2Vec2 p = b->GetPosition();
        const Vec3 cur = t->position();
        if (cur.x != p.x || cur.y != p.y) t->SetPosition({p.x, p.y, cur.z});
        const float deg = b->GetAngle() * kRad2Deg;
        if (t->rotation() != deg) t->SetRotation(deg);
    }
}

void PhysicsWorld::Step(float dt) {
    stepDt_ = dt;
    const uint64_t synced = fullSyncs_;
    Sync();
    if (fullSyncs_ == synced) CheckStale();  // bodies may have sped up since the last sync
    PlaceSettled();
    enteredThisStep_.clear();
    world_.Step(dt, 8, 3);
    WriteBack();
    syncedTransforms_ = Transform::ChangeCount();  // our own write-back needs no resync
    CollectStays();
    std::vector<Event> batch;
    batch.swap(events_);
    for (const Event& e : batch) Deliver(e);
}

// --- contacts ---

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return LayersCollide(ColliderOf(a)->gameObject()->layer(), ColliderOf(b)->gameObject()->layer());
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(b2Contact* contact) {
    Id a = ColliderOf(contact->GetFixtureA())->id(), b = ColliderOf(contact->GetFixtureB())->id();
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

PhysicsWorld::Event PhysicsWorld::MakeEvent(Phase phase, b2Contact* contact) const {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Event e{phase, fa->IsSensor() || fb->IsSensor(), ColliderOf(fa), ColliderOf(fb), {},
            V2(fa->GetBody()->GetLinearVelocity()), V2(fb->GetBody()->GetLinearVelocity())};
    if (!e.trigger && phase != Phase::Exit) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
            e.points.push_back({V2(wm.points[i]), V2(wm.normal), wm.separations[i]});
    }
    return e;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    PairKey k = KeyOf(contact);
    if (++touching_[k] == 1) {
        events_.push_back(MakeEvent(Phase::Enter, contact));
        enteredThisStep_.insert(k);
    }
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    auto it = touching_.find(KeyOf(contact));
    if (it == touching_.end()) return;
    if (--it->second > 0) return;
    touching_.erase(it);
    events_.push_back(MakeEvent(Phase::Exit, contact));
}

void PhysicsWorld::CollectStays() {
    std::unordered_set<PairKey, PairHash> seen;
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        PairKey k = KeyOf(c);
        if (enteredThisStep_.count(k) || !seen.insert(k).second) continue;
        events_.push_back(MakeEvent(Phase::Stay, c));
    }
}

template <class Call>
void PhysicsWorld::CallOn(Object* target, const Call& call) {
    // The components there when it starts, unless destroyed meanwhile. Nothing is freed before
    // the frame ends, so the pointers hold; the list is shared, a stretch per call.
    const size_t from = callees_.size();
    for (auto& c : target->components()) callees_.push_back(c.get());
    const size_t to = callees_.size();
    for (size_t i = from; i < to; ++i)
        if (Component* c = callees_[i]; !c->destroying()) call(c);
    callees_.resize(from);
}

void PhysicsWorld::Deliver(const Event& e) {
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = side == 0 ? e.a.get() : e.b.get();
        Collider2D* other = side == 0 ? e.b.get() : e.a.get();
        if (!self || !other) return;
        Object* obj = self->gameObject();
        // The collider's object first, then its body's (as it stands after those calls).
        auto callBoth = [&](const auto& call) {
            CallOn(obj, call);
            if (Rigidbody2D* rb = self->attached_; rb && rb->gameObject() != obj) CallOn(rb->gameObject(), call);
        };
        if (e.trigger) {
            auto call = [&](Component* c) {
                if (e.phase == Phase::Enter) c->OnTriggerEnter2D(other);
                else if (e.phase == Phase::Stay) c->OnTriggerStay2D(other);
                else c->OnTriggerExit2D(other);
            };
            callBoth(call);
        } else {
            Collision2D col;
            col.collider = other;
            col.otherCollider = self;
            col.rigidbody = other->attached_;
            col.otherRigidbody = self->attached_;
            col.gameObject = other->gameObject();
            const float flip = side == 0 ? -1.0f : 1.0f;  // event normals point from a toward b
            for (const ContactPoint2D& p : e.points) col.contacts.push_back({p.point, p.normal * flip, p.separation});
            col.relativeVelocity = side == 0 ? e.velA - e.velB : e.velB - e.velA;
            auto call = [&](Component* c) {
                if (e.phase == Phase::Enter) c->OnCollisionEnter2D(col);
                else if (e.phase == Phase::Stay) c->OnCollisionStay2D(col);
                else c->OnCollisionExit2D(col);
            };
            callBoth(call);
        }
    }
}

// --- queries ---

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, int mask, bool firstOnly) {
    Sync();
    MakeDeferred(mask);
    const b2AABB box{{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
    FlushStale(static_cast<uint32_t>(mask), box);
    struct Query : b2QueryCallback {
        b2CircleShape circle;
        b2Transform xf;
        int mask;
        std::vector<Collider2D*> out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (InMask(c, mask) && b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
                out.push_back(c);
            return true;
        }
    } q;
    q.circle.m_radius = std::max(radius, 0.0f);
    q.xf.Set(B2(center), 0);
    q.mask = mask;
    world_.QueryAABB(&q, box);
    QueryOnlyHits(static_cast<uint32_t>(mask), box, q.out, [&](const b2Shape& shape, const b2Transform& at) {
        return b2TestOverlap(&q.circle, 0, &shape, 0, q.xf, at);
    });
    std::sort(q.out.begin(), q.out.end(), ById);
    q.out.erase(std::unique(q.out.begin(), q.out.end()), q.out.end());
    if (firstOnly && q.out.size() > 1) q.out.resize(1);
    return std::move(q.out);
}

namespace {
/// Colliders whose shape contains the point.
struct PointQuery : b2QueryCallback {
    b2Vec2 p;
    int mask;
    std::vector<Collider2D*> out;
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (InMask(c, mask) && f->TestPoint(p)) out.push_back(c);
        return true;
    }
};
}  // namespace

Collider2D* PhysicsWorld::OverlapPoint(Vec2 p, int mask) {
    Sync();
    MakeDeferred(mask);
    const b2AABB box{{p.x - 1e-4f, p.y - 1e-4f}, {p.x + 1e-4f, p.y + 1e-4f}};
    FlushStale(static_cast<uint32_t>(mask), box);
    PointQuery q;
    q.p = B2(p);
    q.mask = mask;
    world_.QueryAABB(&q, box);
    QueryOnlyHits(static_cast<uint32_t>(mask), box, q.out,
                  [&](const b2Shape& shape, const b2Transform& at) { return shape.TestPoint(at, q.p); });
    if (q.out.empty()) return nullptr;
    return *std::min_element(q.out.begin(), q.out.end(), ById);
}

std::vector<RaycastHit2D> PhysicsWorld::Linecast(Vec2 a, Vec2 b, int mask) {
    Sync();
    MakeDeferred(mask);
    const b2Vec2 tiny(1e-4f, 1e-4f);
    FlushStale(static_cast<uint32_t>(mask), {b2Min(B2(a), B2(b)) - tiny, b2Max(B2(a), B2(b)) + tiny});
    std::vector<RaycastHit2D> hits;
    hits.reserve(64);
    const Vec2 d = b - a;
    const float len = d.Length();
    // Shapes the cast starts in (or on) are met at once, facing back along the cast.
    PointQuery inside;
    inside.p = B2(a);
    inside.mask = mask;
    const b2AABB start{{a.x - 1e-4f, a.y - 1e-4f}, {a.x + 1e-4f, a.y + 1e-4f}};
    world_.QueryAABB(&inside, start);
    QueryOnlyHits(static_cast<uint32_t>(mask), start, inside.out,
                  [&](const b2Shape& shape, const b2Transform& at) { return shape.TestPoint(at, inside.p); });
    const Vec2 back = len > 0 ? -(d / len) : Vec2{};
    for (Collider2D* c : inside.out) hits.push_back({c, a, back, 0, 0});
    if (len > 0) {
        struct Ray : b2RayCastCallback {
            int mask;
            float len;
            std::vector<RaycastHit2D>* hits;
            float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
                Collider2D* c = ColliderOf(f);
                if (!InMask(c, mask)) return -1;
                hits->push_back({c, V2(point), V2(normal), fraction * len, fraction});
                return 1;  // keep going: we want every hit
            }
        } ray;
        ray.mask = mask;
        ray.len = len;
        ray.hits = &hits;
        world_.RayCast(&ray, B2(a), B2(b));
        // Query-only colliders, cast as the world casts its fixtures: every hit, the whole length.
        if (QueryOnlyLayers() & static_cast<uint32_t>(mask)) {
            b2RayCastInput input;
            input.p1 = B2(a);
            input.p2 = B2(b);
            input.maxFraction = 1.0f;
            b2AABB span{b2Min(input.p1, input.p2), b2Max(input.p1, input.p2)};
            for (Collider2D* c : queryOnly_) {
                if (!InMask(c, mask)) continue;
                const QueryShapes& q = *c->query_;
                for (size_t i = 0; i < q.shapes.size(); ++i) {
                    b2RayCastOutput out;
                    if (!b2TestOverlap(q.boxes[i], span) || !q.shapes[i]->RayCast(&out, input, q.xf, 0)) continue;
                    const float f = out.fraction;
                    const b2Vec2 point = (1.0f - f) * input.p1 + f * input.p2;
                    hits.push_back({c, V2(point), V2(out.normal), f * len, f});
                }
            }
        }
    }
    // Nearest first, one hit per collider (its nearest). Repeats come only from shapes the cast
    // starts in or on, and from colliders of several fixtures (edges): only those are checked.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider->id() < y.collider->id();
    });
    std::vector<const Collider2D*> repeatable(inside.out.begin(), inside.out.end());
    for (const RaycastHit2D& h : hits)
        if (h.collider->fixtures_.size() + (h.collider->query_ ? h.collider->query_->shapes.size() : 0) > 1)
            repeatable.push_back(h.collider);
    if (!repeatable.empty()) {
        std::vector<const Collider2D*> seen;
        std::erase_if(hits, [&](const RaycastHit2D& h) {
            if (std::find(repeatable.begin(), repeatable.end(), h.collider) == repeatable.end()) return false;
            if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) return true;
            seen.push_back(h.collider);
            return false;
        });
    }
    return hits;
}

}  // namespace engine
