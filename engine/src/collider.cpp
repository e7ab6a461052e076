/*
 * Connects collider settings to the physics world, which may be absent. Setters store the new
 * value and call Invalidate, which does nothing for an unregistered collider; each shape describes
 * its geometry to a ShapeSink in AddShapes. Enabling registers the collider, disabling parks it,
 * and destruction unregisters it. Queries bring the world up to date before reading its results.
 */
#include "engine/collider.h"

#include "physics_world.h"

namespace engine {

// Without this the world would be left with a pointer to a freed collider.
Collider2D::~Collider2D() {
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::Get()) w->Unregister(this);
}

void Collider2D::Invalidate() {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w || !registered_) return;
    if (parked_) w->ReleaseFixtures(this);  // the kept body has the old shape
    w->Invalidate(this);
}

void Collider2D::SetQueryOnly(bool on) {
    if (queryOnly_ == on) return;
    PhysicsWorld* w = PhysicsWorld::Get();
    // Released before the flag flips, while queryOnly_ still tells how the present shapes were
    // made.
    if (w && registered_) w->ReleaseFixtures(this);
    queryOnly_ = on;
    Invalidate();
}

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    Invalidate();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    Invalidate();
}

void Collider2D::SetMaterial(PhysicsMaterial2D material) {
    material_ = material;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(material.friction);
        f->SetRestitution(material.bounciness);
    }
    // Running contacts keep their mixed values: rebuild so the new surface applies at once.
    Invalidate();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Sync();
    return attached_;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (PhysicsWorld* w = PhysicsWorld::Get()) {
        w->Sync();
        // Sync can leave this collider dirty, so its own layer is requested as a bit mask: layer 3
        // gives 1 << 3 = 8.
        if (dirty_ && registered_) w->MakeDeferred(1 << gameObject()->layer());
        if (stale_) w->Unstale(const_cast<Collider2D*>(this));
    }
    // A parked collider may still own fixtures, which must not count as hits while it is disabled.
    if (parked_) return false;
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({point.x, point.y})) return true;
    // Query shapes are held apart from the fixtures and are tested with their own stored
    // transform.
    if (query_)
        for (auto& shape : query_->shapes)
            if (shape->TestPoint(query_->xf, {point.x, point.y})) return true;
    return false;
}

void Collider2D::OnEnable() {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w) return;
    w->Register(this);
    active_ = true;
    w->Invalidate(this);
}

void Collider2D::OnDisable() {
    active_ = false;
    // Parking keeps the registration, unlike OnDestroy, so the body can be kept for a later
    // enable; Invalidate releases it if the shape changes meanwhile.
    if (PhysicsWorld* w = PhysicsWorld::Get(); w && registered_) w->Park(this);
}

void Collider2D::OnDestroy() {
    active_ = false;
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Unregister(this);
}

void CircleCollider2D::SetRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    Invalidate();
}

void CircleCollider2D::AddShapes(ShapeSink& sink) const { sink.Circle(offset(), radius_); }

void BoxCollider2D::SetSize(Vec2 s) {
    if (size_ == s) return;
    size_ = s;
    Invalidate();
}

void BoxCollider2D::AddShapes(ShapeSink& sink) const {
    const Vec2 h = size_ * 0.5f, o = offset();
    // Counter-clockwise from the lower left: size (2, 4) with offset (1, 0) gives (0, -2), (2,
    // -2), (2, 2), (0, 2).
    const Vec2 corners[] = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    sink.Polygon(corners);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    // Unlike the radius and size setters, this does not compare first, so setting equal points
    // also invalidates.
    points_ = std::move(points);
    Invalidate();
}

void EdgeCollider2D::AddShapes(ShapeSink& sink) const {
    // An open chain: n points make n - 1 edges, and fewer than two make none.
    for (size_t i = 1; i < points_.size(); ++i) sink.Edge(points_[i - 1] + offset(), points_[i] + offset());
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Invalidate();
}

void PolygonCollider2D::AddShapes(ShapeSink& sink) const {
    std::vector<Vec2> pts;
    pts.reserve(points_.size());
    // The offset is added to a copy, so points_ stays as it was set and SetOffset does not
    // accumulate.
    for (Vec2 p : points_) pts.push_back(p + offset());
    sink.Polygon(pts);
}

}  // namespace engine
