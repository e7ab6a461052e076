// 2D rigid bodies. A Rigidbody2D gives its object (and the colliders on it and on children
// without a body of their own) one simulated body: dynamic (moved by forces, gravity and
// contacts), kinematic (moved by its velocity only) or static. The body starts at the object's
// pose; after each step the pose of a moving body is written back to the transform, and a
// transform moved by code teleports the body at the next sync. Removing the component (or
// deactivating its object) removes the body; its colliders become static colliders again.
// Bodies never sleep.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
/// Force acts over one physics step; Impulse changes the momentum at once.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Mass of a dynamic body (the colliders' shapes spread it), default 1.
    float mass() const { return mass_; }
    void SetMass(float mass);
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    /// Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Continuous collision against other moving bodies too (static ones always are).
    bool isBullet() const { return bullet_; }
    void SetBullet(bool bullet);
    /// Position of the body in the world (the object's position until the first step).
    Vec2 position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    bool bullet_ = false;
    Vec2 velocity_;  // kept while there is no body
    float angularVelocity_ = 0;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    Vec3 scale_;
    size_t index_ = 0;  // in the world's body list
};

}  // namespace engine
