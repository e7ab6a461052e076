// Components: the behaviour attached to objects. The engine calls, in this order of life:
// Awake (when the object is first active, after its builder finished), OnEnable (and on every
// re-activation), Start (once, before the first FixedUpdate or Update), FixedUpdate / Update /
// LateUpdate each frame while enabled and active, OnDisable, OnDestroy. Contact callbacks reach
// disabled components too. Components of a type run in its execution order, then creation order.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class Collider2D;
struct Collision2D;

class Component : public Entity {
public:
    Component();
    ~Component() override;

    Object* gameObject() const { return object_; }
    Transform* transform() const { return object_->transform(); }
    const std::string& name() const { return object_->name(); }
    const std::string& tag() const { return object_->tag(); }
    bool CompareTag(const std::string& t) const { return object_->CompareTag(t); }
    template <class T>
    T* GetComponent() const { return object_->GetComponent<T>(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    /// SetEnabled(e) on each of `components` in their order (those gone are passed over): the
    /// same calls of OnEnable and OnDisable, with the engine's bookkeeping done in one pass.
    static void SetEnabled(std::span<const Ref<Component>> components, bool e);
    /// Enabled and on an active object.
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }
    int executionOrder() const { return order_; }
    /// Destroy was called on this component (or it is being freed with its object).
    bool destroying() const { return destroying_; }

    // Lifecycle, overridden by game components.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contact and trigger callbacks, delivered after the physics step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

    // Timed routines on this component (they end unrun when it is destroyed or its object
    // deactivated). The first step runs inside StartCoroutine.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Methods by name: delayed calls and messages go through this table.
    void RegisterMethod(const std::string& name, std::function<void()> method);
    bool CallMethod(const std::string& name) const;
    bool HasMethod(const std::string& name) const;
    /// Calls the registered method after `delay` seconds of game time.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float repeatRate);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;
    bool IsInvoking() const;

protected:
    /// Takes this component out of the engine's Update calls (false) or puts it back in its place
    /// (true): for a component whose Update has nothing to do until it says so. Back in during
    /// the Update pass, it is updated in that pass when its place comes after the one running.
    void SetUpdating(bool on);

private:
    friend class Object;
    friend class Engine;
    friend class Scheduler;
    friend uint16_t detail::TypeSlotOf(const Component* c);

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroying_ = false;
    bool freeing_ = false;       // taken into the engine's current round of freeing
    bool inRunList_ = false;
    bool parked_ = false;        // not yet started and not ready to: out of the start list
    bool updateOff_ = false;     // taken out of the Update calls (SetUpdating)
    bool inUpdate_ = false;      // in the engine's Update list
    uint8_t phases_ = 0;         // the per-frame methods its type overrides (PhaseMask)
    uint16_t typeSlot_ = 0;      // its type's number (detail::ComponentTypeSlot)
    int order_ = 0;
    std::unique_ptr<std::unordered_map<std::string, std::function<void()>>> methods_;
    std::vector<struct RoutineState*> routines_;
};

inline uint16_t detail::TypeSlotOf(const Component* c) { return c->typeSlot_; }
inline bool detail::DetachedComponent(const Component* c) { return c->destroying() && !c->gameObject(); }

/// The per-frame methods a component type overrides: the engine calls only those.
enum Phase : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

// Whether T (or a base between it and Component) declares the method; a name that cannot be
// taken plainly (overloaded, not public) counts as declared.
template <class T>
constexpr uint8_t PhaseMask() {
    uint8_t mask = 0;
    if constexpr (!requires { &T::FixedUpdate; }) mask |= kFixedUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kFixedUpdate;
    if constexpr (!requires { &T::Update; }) mask |= kUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kUpdate;
    if constexpr (!requires { &T::LateUpdate; }) mask |= kLateUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kLateUpdate;
    return mask;
}

/// Per-type execution order: lower runs first. Set before components of the type are added.
class ExecutionOrder {
public:
    template <class T>
    static void Set(int order) { Set(std::type_index(typeid(T)), order); }
    static void Set(std::type_index type, int order);
    static int Get(std::type_index type);
};

}  // namespace engine
