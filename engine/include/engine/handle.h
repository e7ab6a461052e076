// Stable ids and weak handles. Every object and component has an id that is never reused; a
// Ref reads as none once its target is gone (an object destroyed in frame N is gone from the end
// of frame N). Code keeps Refs or ids across frames, never raw pointers, and keys maps by id.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

using Id = uint64_t;

/// Shared between an entity and the handles to it; `alive` drops when the entity is freed.
struct LifeToken {
    bool alive = true;
};

/// Base of objects and components: the id and the life token.
class Entity {
public:
    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    Id id() const { return id_; }
    const std::shared_ptr<LifeToken>& life() const { return life_; }

private:
    Id id_;
    std::shared_ptr<LifeToken> life_;
};

/// A weak handle to an object or a component.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) : ptr_(p), life_(p ? p->life() : nullptr), id_(p ? p->id() : 0) {}  // NOLINT: handles come from pointers freely
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT
    /// The id of the target, also after it died; 0 for an empty handle.
    Id id() const { return id_; }
    void reset() { ptr_ = nullptr; life_.reset(); id_ = 0; }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
    Id id_ = 0;
};

}  // namespace engine
