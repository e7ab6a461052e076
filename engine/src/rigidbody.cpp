/*
 * Keeps a body's settings in the component and passes them to a Box2D body while body_ is set.
 * Enabling and disabling ask the PhysicsWorld to add or remove the component. Setters store the
 * value before they look at body_, so a value set early is not lost, while the velocity and
 * position getters prefer the live body.
 */
#include "engine/rigidbody.h"

#include "physics_world.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    if (body_)
        if (PhysicsWorld* w = PhysicsWorld::Get()) w->RemoveBody(this);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->AddBody(this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    if (!body_) return;
    switch (type) {
        case RigidbodyType2D::Dynamic: body_->SetType(b2_dynamicBody); break;
        case RigidbodyType2D::Kinematic: body_->SetType(b2_kinematicBody); break;
        case RigidbodyType2D::Static: body_->SetType(b2_staticBody); break;
    }
    // Box2D works out the mass afresh from the fixtures in SetType, so UpdateMass has to come
    // after it.
    if (PhysicsWorld* w = PhysicsWorld::Get()) {
        w->UpdateMass(this);
        w->BodiesChanged();
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    if (PhysicsWorld* w = PhysicsWorld::Get(); w && body_) w->UpdateMass(this);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) {
        body_->SetLinearVelocity({v.x, v.y});
        if (v.SqrLength() > 0) body_->SetAwake(true);
    }
}

// Degrees outside, radians in Box2D: a body turning at pi radians per second reads as 180.
float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

// Nothing is stored here, so a push without a body is dropped. An impulse of 4 on a 2 kg dynamic
// body adds 2 to its speed at once; a force of 4 adds 0.04 over a 0.02 s step.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) body_->ApplyForceToCenter({force.x, force.y}, true);
    else body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) {
        Vec3 p = const_cast<Rigidbody2D*>(this)->transform()->position();
        return {p.x, p.y};
    }
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

}  // namespace engine
