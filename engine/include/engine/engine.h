// The engine: owns the objects of the running game and drives the frame. One engine at a time
// (tests make a fresh one per case). A frame runs in this order:
//   1. finished HTTP requests called back, input sampled, posted main-thread work run, then
//      pointer events for UI and world objects;
//   2. Start of new components, FixedUpdate, the physics step with its callbacks, then routines
//      waiting for the physics step;
//   3. Start of new components, Update, then tweens;
//   4. routines whose wait ends this frame, delayed calls;
//   5. LateUpdate;
//   6. rendering (skipped headless);
//   7. routines waiting for the end of the frame;
//   8. destroyed objects freed, settings committed, then a pending scene load.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/application.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/system.h"

namespace engine {

struct EngineConfig {
    bool headless = true;
    /// Folder of the stored settings and the log; empty keeps settings in memory (tests).
    std::string dataDir;
    std::string resourceDir = BUBBLE_RESOURCE_DIR;
    Platform platform = Platform::Android;
    uint64_t seed = 1;
};

class Scheduler;

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; fails hard when there is none.
    static Engine& Current() {
        if (!current_) NoCurrent();
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    const EngineConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }

    /// Runs one frame.
    void Step();
    void Run(int frames);
    int64_t frame() const { return frame_; }

    /// Systems are owned by the engine and called in the order they were added.
    template <class T, class... Args>
    T* AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        systems_.push_back(std::move(s));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    /// Hook for tests: runs at the named point of each frame (for checking the order).
    void SetPhaseProbe(std::function<void(const char* phase)> probe) { probe_ = std::move(probe); }

    Scheduler& scheduler() { return *scheduler_; }

    // Object management (used through the free functions of scene.h and by Object/Component).
    Object* NewObject(const std::string& name, Transform* parent);
    void DestroyObject(Object* obj, float delay);
    void DestroyComponent(Component* c);
    void KeepOnLoad(Object* obj);
    const std::vector<Object*>& objects() const { return order_; }
    /// The live objects of `tag` in creation order; none for "Untagged", whose objects are not
    /// listed (walk objects() for them).
    const std::vector<Object*>* Tagged(const std::string& tag) const;
    void Retag(Object* obj, std::string tag);
    void LoadScene(const std::string& name) { pendingScene_ = name; }
    const std::string& activeScene() const { return activeScene_; }

    // Called by Object and Component.
    void OnComponentAdded(Component* c);
    void RefreshActive(Object* obj);
    void RefreshEnabled(Component* c);
    /// Component::SetUpdating.
    void UpdatingChanged(Component* c);
    /// Component::SetEnabled of many.
    void SetEnabled(std::span<const Ref<Component>> components, bool e);
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

private:
    [[noreturn]] static void NoCurrent();
    static inline Engine* current_ = nullptr;
    void Probe(const char* phase) {
        if (probe_) probe_(phase);
    }
    void RunStarts();
    void MergeNewComponents();
    static void MergeInto(std::vector<Component*>& list, const std::vector<Component*>& fresh, uint8_t phase);
    void RunAwake(Component* c);
    void UpdateEnableState(Component* c);
    void UpdateEnableCalls(Component* c);
    void MarkDestroy(Object* obj);
    static void MarkTree(Object* o);
    void FreeDestroyed();
    void GatherFreed(Object* root, std::vector<Object*>& objs, std::vector<Component*>& comps);
    static void DropFreed(std::vector<Component*>& list, uint8_t phase, const std::vector<Component*>& comps);
    void DoSceneLoad();
    void RunDelayedDestroys();

    EngineConfig config_;
    int64_t frame_ = 0;
    std::vector<std::unique_ptr<System>> systems_;
    std::unique_ptr<Scheduler> scheduler_;
    std::function<void(const char*)> probe_;

    std::unordered_map<Id, std::unique_ptr<Object>> owned_;
    std::vector<Object*> order_;        // live objects in creation order
    // The live objects of each tag but "Untagged", in creation order, kept current by Retag and
    // FreeDestroyed.
    std::unordered_map<std::string, std::vector<Object*>> tagged_;
    std::vector<std::vector<Object*>*> freeTagLists_;  // buffer of FreeDestroyed
    // Per phase, the components whose type overrides it, in execution order, then creation order.
    std::vector<Component*> fixed_, update_, late_;
    // While the Update pass runs, the place in update_ of the component being updated.
    static constexpr size_t kNotUpdating = ~size_t{0};
    size_t updateAt_ = kNotUpdating;
    bool updateDropped_ = false;  // a component left update_ during the pass: dropped after it
    std::vector<Component*> newComps_;  // added since the last merge
    std::vector<Component*> mergeFresh_;  // buffer of MergeNewComponents
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;  // buffer of RunStarts
    std::vector<void*> activeStack_;      // what RefreshActive has yet to go through
    std::vector<Component*> pendingAwake_;  // added while building
    std::vector<Object*> toFree_;
    std::vector<Component*> compsToFree_;
    // Buffers of FreeDestroyed, kept empty between rounds so that freeing allocates nothing.
    std::vector<Object*> freeObjs_, freeRoots_, gatherStack_;
    std::vector<Component*> freeComps_, freeLone_;
    struct DelayedDestroy {
        Ref<Object> obj;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    int buildDepth_ = 0;
    std::string pendingScene_;
    std::string activeScene_;
    bool runDirty_ = false;
};

}  // namespace engine
