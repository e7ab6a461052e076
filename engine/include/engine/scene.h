// Scenes and templates are C++ builders registered by name. A scene builder makes the scene's
// objects; a template builder makes one object tree for a resource path ("Prefabs/TargetStar").
// Awake of the components a builder adds runs after the builder returns, as if loaded at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Object;
class Transform;

using SceneBuilder = std::function<void()>;
/// Builds the template's tree and returns its root.
using TemplateBuilder = std::function<Object*()>;

class SceneManager {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool Has(const std::string& name);
    /// Takes effect at the end of this frame: objects not kept are destroyed, the new scene built.
    static void LoadScene(const std::string& name);
    static const std::string& ActiveSceneName();
    /// Called after a scene is built (before its Start), with its name.
    static void AddLoadedListener(std::function<void(const std::string&)> listener);
};

class Templates {
public:
    static void Register(const std::string& path, TemplateBuilder builder);
    static bool Has(const std::string& path);
};

/// Makes a new object (active, at the origin) under `parent` or at the scene's root.
Object* CreateObject(const std::string& name, Transform* parent = nullptr);
/// Builds the template at `path` named template name + "(Clone)"; none, with an error, if unknown.
Object* Instantiate(const std::string& path, Transform* parent = nullptr);
Object* Instantiate(const std::string& path, Vec3 position, float rotation = 0, Transform* parent = nullptr);
/// Destroys the object with its children at the end of this frame, or after `delay` seconds.
void Destroy(Object* obj, float delay = 0);
void Destroy(class Component* component);
/// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(Object* obj);

/// The first active object with this name, in creation order.
Object* Find(const std::string& name);
Object* FindWithTag(const std::string& tag);
/// Active objects with this tag in creation order.
std::vector<Object*> FindGameObjectsWithTag(const std::string& tag);
/// Every live object (active or not) in creation order.
const std::vector<Object*>& AllObjects();

/// Collects a builder's Awake calls until the outermost scope ends.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Object* o : AllObjects()) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (o->destroying()) continue;
        if (auto* c = o->template GetComponent<T>()) return c;
    }
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Object* o : AllObjects()) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        for (auto* c : o->template GetComponents<T>()) out.push_back(c);
    }
    return out;
}

}  // namespace engine
