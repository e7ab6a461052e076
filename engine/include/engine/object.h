// Scene objects: a name, one tag, a layer (0-31), an active flag and a transform, carrying
// components. Objects are made with engine::CreateObject or Instantiate and freed at the end of
// the frame of their Destroy; a Ref to one reads as none from then on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/handle.h"
#include "engine/transform.h"

namespace engine {

class Component;
template <class T>
constexpr uint8_t PhaseMask();  // component.h

namespace detail {
/// A small number per component type, handed out when the first component of the type is added.
uint16_t ComponentTypeSlot(std::type_index type);
/// The execution order set for the component type of a slot (0 when none was set).
int OrderOfSlot(uint16_t typeSlot);
uint16_t TypeSlotOf(const Component* c);       // component.h
bool DetachedComponent(const Component* c);    // component.h
/// For a type asked for, per component type slot: 0 not asked yet, 1 is one, 2 is not.
template <class T>
inline std::vector<uint8_t> castKnown;

// A component is a T by its type alone, so the answer of dynamic_cast is kept per component type.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (requires(Component* p) { static_cast<T*>(p); }) {
        const uint16_t slot = TypeSlotOf(c);
        auto& known = castKnown<T>;
        if (slot >= known.size()) known.resize(slot + 1u, 0);
        uint8_t& k = known[slot];
        if (k == 0) k = dynamic_cast<T*>(c) ? 1 : 2;
        return k == 1 ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}
}  // namespace detail

class Object : public Entity {
public:
    explicit Object(std::string name);
    ~Object() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t);
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Counts layer changes of all objects (physics refilters only when it moved).
    static uint64_t LayerChangeCount();
    /// Counts the layer changes that moved an object onto `layer`.
    static uint64_t LayerEntryCount(int layer);
    /// The id of the object that made the n-th of those changes (from 1), while it is one of the
    /// last four; else 0.
    static Id LayerEntry(int layer, uint64_t n);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    /// Destroy was called on it (or an ancestor) this frame: it still answers until the frame ends.
    bool destroying() const { return destroying_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        static const uint16_t slot = detail::ComponentTypeSlot(std::type_index(typeid(T)));
        Attach(std::move(c), PhaseMask<T>(), slot);
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get()); t && !detail::DetachedComponent(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get()); t && !detail::DetachedComponent(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// A descendant by slash path, inactive ones included; none when absent.
    Object* Find(const std::string& path) const;
    Object* GetChild(int index) const;
    Object* parent() const { return transform_.parent() ? transform_.parent()->gameObject() : nullptr; }

    /// Calls the method registered under `method` on every component of this object.
    /// Returns whether any component had it.
    bool SendMessage(const std::string& method) const;

private:
    friend class Engine;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c, uint8_t phases, uint16_t typeSlot);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get()); t && !detail::DetachedComponent(c.get())) out.push_back(t);
        for (Transform* ch : transform_.children())
            ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool freeing_ = false;  // taken into the engine's current round of freeing
    bool keepOnLoad_ = false;
    bool tagListed_ = false;  // made by the engine, which lists it under its tag
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
