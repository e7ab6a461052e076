/*
 * Holds the tables of scene builders, template builders and scene-loaded listeners, and offers
 * free functions that hand object work to the current Engine. Builders are registered by name or
 * path and looked up later; Instantiate runs a template's builder inside a BuildScope, then names
 * and parents the result. The searches walk the engine's object lists and pass over inactive
 * objects.
 */
#include "engine/scene.h"

#include <map>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

namespace {
// A static inside a function is built on first use, so registering from another file's static
// initialiser works whatever the initialisation order.
std::map<std::string, SceneBuilder>& Scenes() {
    static std::map<std::string, SceneBuilder> scenes;
    return scenes;
}
std::map<std::string, TemplateBuilder>& TemplateTable() {
    static std::map<std::string, TemplateBuilder> table;
    return table;
}
std::vector<std::function<void(const std::string&)>>& LoadedListeners() {
    static std::vector<std::function<void(const std::string&)>> v;
    return v;
}
}  // namespace

// The pointer leads into the map and stays good when other scenes are registered; registering the
// same name again replaces the builder it points to.
SceneBuilder* FindSceneBuilder(const std::string& name) {
    auto it = Scenes().find(name);
    return it == Scenes().end() ? nullptr : &it->second;
}

void NotifySceneLoaded(const std::string& name) {
    // Iterates over a copy, because a listener may add another and make the vector reallocate. One
    // added during the loop is first called at the next notification.
    auto listeners = LoadedListeners();
    for (auto& l : listeners) l(name);
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) { Scenes()[name] = std::move(builder); }
bool SceneManager::Has(const std::string& name) { return Scenes().count(name) > 0; }
void SceneManager::LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
const std::string& SceneManager::ActiveSceneName() { return Engine::Current().activeScene(); }
void SceneManager::AddLoadedListener(std::function<void(const std::string&)> listener) {
    LoadedListeners().push_back(std::move(listener));
}

void Templates::Register(const std::string& path, TemplateBuilder builder) {
    TemplateTable()[path] = std::move(builder);
}
bool Templates::Has(const std::string& path) { return TemplateTable().count(path) > 0; }

// The destructor ends the build on each way out, early returns included.
BuildScope::BuildScope() { Engine::Current().BeginBuild(); }
BuildScope::~BuildScope() { Engine::Current().EndBuild(); }

Object* CreateObject(const std::string& name, Transform* parent) { return Engine::Current().NewObject(name, parent); }

Object* Instantiate(const std::string& path, Transform* parent) {
    auto it = TemplateTable().find(path);
    if (it == TemplateTable().end()) {
        Log::Error("no template \"" + path + "\"");
        return nullptr;
    }
    BuildScope scope;
    Object* root = it->second();
    if (!root) return nullptr;
    size_t slash = path.rfind('/');
    // The name is the last part of the path: "ui/Bubble" becomes "Bubble(Clone)".
    root->SetName((slash == std::string::npos ? path : path.substr(slash + 1)) + "(Clone)");
    if (parent) root->transform()->SetParent(parent, false);
    return root;
}

Object* Instantiate(const std::string& path, Vec3 position, float rotation, Transform* parent) {
    // This outer scope stays open after the inner Instantiate closes its own, so position and
    // rotation are set before the last EndBuild.
    BuildScope scope;
    Object* root = Instantiate(path, parent);
    if (root) {
        root->transform()->SetPosition(position);
        root->transform()->SetRotation(rotation);
    }
    return root;
}

void Destroy(Object* obj, float delay) { Engine::Current().DestroyObject(obj, delay); }
void Destroy(Component* component) { Engine::Current().DestroyComponent(component); }
void DontDestroyOnLoad(Object* obj) { Engine::Current().KeepOnLoad(obj); }

Object* Find(const std::string& name) {
    // "A/B/C": an active A anywhere, then the path below it.
    size_t slash = name.find('/');
    std::string first = slash == std::string::npos ? name : name.substr(0, slash);
    for (Object* o : Engine::Current().objects()) {
        if (!o->activeInHierarchy() || o->destroying() || o->name() != first) continue;
        if (slash == std::string::npos) return o;
        Object* below = o->Find(name.substr(slash + 1));
        // A failed lower path does not end the search: for "A/B", if the first active A has no
        // active B, the next A is tried.
        if (below && below->activeInHierarchy()) return below;
    }
    return nullptr;
}

namespace {
// The objects that may carry `tag`, in creation order: its list, or every object for "Untagged".
const std::vector<Object*>& MayCarry(const std::string& tag) {
    const std::vector<Object*>* listed = Engine::Current().Tagged(tag);
    return listed ? *listed : Engine::Current().objects();
}
}  // namespace

Object* FindWithTag(const std::string& tag) {
    // The tag is compared again because the fallback list holds objects with other tags too.
    for (Object* o : MayCarry(tag))
        if (o->activeInHierarchy() && o->tag() == tag) return o;
    return nullptr;
}

std::vector<Object*> FindGameObjectsWithTag(const std::string& tag) {
    std::vector<Object*> out;
    // Reserves only for a tag's own list; the full object list could be far longer than the
    // result.
    if (const std::vector<Object*>* listed = Engine::Current().Tagged(tag)) out.reserve(listed->size());
    for (Object* o : MayCarry(tag))
        if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
    return out;
}

const std::vector<Object*>& AllObjects() { return Engine::Current().objects(); }

}  // namespace engine
