/*
 * Holds the global 2D physics settings and forwards queries to the current PhysicsWorld. Layer
 * names, the collision matrix and gravity live in one static Settings object that exists
 * independently of a world. Changes to the matrix raise a version number, so users of it can
 * notice that their copy is out of date. With no world, queries return nothing and setters only
 * store their value.
 */
#include "engine/physics2d.h"

#include <array>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "physics_world.h"

namespace engine {

namespace {
constexpr Vec2 kDefaultGravity{0, -9.81f};

struct Settings {
    std::array<std::string, 32> names;
    std::array<uint32_t, 32> collides;  // bit b of row a: layers a and b collide
    uint64_t matrixVersion = 0;
    Vec2 gravity = kDefaultGravity;
    Settings() { Reset(); }
    void Reset() {
        names.fill("");
        names[0] = "Default";
        names[5] = "UI";
        collides.fill(0xffffffffu);
        // Raised rather than reset, so that a reset also looks like a change to anyone comparing
        // versions.
        ++matrixVersion;
        gravity = kDefaultGravity;
    }
};

Settings& S() {
    static Settings s;
    return s;
}

bool ValidLayer(int l) { return l >= 0 && l < 32; }
}  // namespace

uint64_t LayerMatrixVersion() { return S().matrixVersion; }
// An invalid layer collides with nothing. The range check must come first, as it also keeps the
// shift within 32 bits.
bool LayersCollide(int a, int b) { return ValidLayer(a) && ValidLayer(b) && ((S().collides[a] >> b) & 1u); }
uint32_t LayerCollisionRow(int layer) { return ValidLayer(layer) ? S().collides[layer] : 0; }

// --- layers ---

int LayerMask::NameToLayer(const std::string& name) {
    if (name.empty()) return -1;
    // If two layers share a name, the lower one is found.
    for (int i = 0; i < 32; ++i)
        if (S().names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return ValidLayer(layer) ? S().names[layer] : std::string(); }

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    uint32_t mask = 0;
    for (const std::string& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (!ValidLayer(layer)) {
        Log::Error("layer out of range: " + std::to_string(layer));
        return;
    }
    S().names[layer] = name;
}

// --- settings and queries ---

Vec2 Physics2D::gravity() { return S().gravity; }

void Physics2D::SetGravity(Vec2 g) {
    S().gravity = g;
    // A running world has its own gravity and would not notice the stored value change.
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->world().SetGravity({g.x, g.y});
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("layer out of range in IgnoreLayerCollision");
        return;
    }
    // Both rows are written to keep the matrix symmetric: ignoring layers 2 and 5 clears bit 5 in
    // row 2 and bit 2 in row 5.
    auto set = [&](int row, int bit) {
        if (ignore) S().collides[row] &= ~(1u << bit);
        else S().collides[row] |= 1u << bit;
    };
    set(a, b);
    set(b, a);
    ++S().matrixVersion;
}

// Not simply the opposite of LayersCollide: for an invalid layer both return false.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return ValidLayer(a) && ValidLayer(b) && !LayersCollide(a, b); }

// Restores names, matrix and gravity together, and passes the gravity on to a living world.
void Physics2D::ResetSettings() {
    S().Reset();
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->world().SetGravity({kDefaultGravity.x, kDefaultGravity.y});
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Sync();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? w->OverlapCircle(center, radius, layerMask, false) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w) return nullptr;
    auto found = w->OverlapCircle(center, radius, layerMask, true);
    // An empty result becomes null, so callers can test the pointer directly.
    return found.empty() ? nullptr : found.front();
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? w->OverlapPoint(point, layerMask) : nullptr;
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vec2 start, Vec2 end, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? w->Linecast(start, end, layerMask) : std::vector<RaycastHit2D>{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    constexpr float kFar = 10000;  // "infinite" casts stop here, far beyond any level
    Vec2 dir = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    // A zero direction has nowhere to go.
    if (dir.SqrLength() == 0 || !(distance >= 0)) return {};
    // Direction (3, 4) becomes (0.6, 0.8), so distance 5 ends 3 right and 4 up. The limit also
    // keeps an infinite distance from turning a zero component into NaN.
    return LinecastAll(origin, origin + dir * std::min(distance, kFar), layerMask);
}

// --- callback data ---

Transform* Collision2D::transform() const { return gameObject ? gameObject->transform() : nullptr; }
// A hit without a collider gives null here and in the two accessors below.
Object* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// --- system ---

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {}
// Destroying the world through its unique_ptr needs the full PhysicsWorld type, which is known
// here.
PhysicsSystem::~PhysicsSystem() = default;
// Uses the fixed time step, so the simulation does not depend on the frame rate.
void PhysicsSystem::PhysicsStep() { world_->Step(Time::fixedDeltaTime()); }

}  // namespace engine
