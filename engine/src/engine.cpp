#include "engine/engine.h"

#include "engine/lifetimes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/clock.h"
#include "engine/audio.h"
#include "engine/dispatcher.h"
#include "engine/event_system.h"
#include "engine/http.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/collider.h"
#include "engine/physics2d.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scheduler.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/tween.h"

namespace engine {

namespace {
// The tag of a new object; objects under it are not listed by tag.
constexpr std::string_view kUntagged = "Untagged";

bool RunsBefore(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->id() < b->id();
}
}  // namespace

// Scene registry lives in scene.cpp.
SceneBuilder* FindSceneBuilder(const std::string& name);
void NotifySceneLoaded(const std::string& name);

Engine::Engine(EngineConfig config) : config_(std::move(config)), scheduler_(std::make_unique<Scheduler>()) {
    if (current_) {
        std::fprintf(stderr, "engine: a second engine while one runs\n");
        std::abort();
    }
    current_ = this;
    Application::SetPlatform(config_.platform);
    Application::SetDataPath(config_.dataDir);
    Application::ClearQuit();
    Random::Seed(config_.seed);
    Input::Reset();
    Resources::SetRoot(config_.resourceDir);
    if (!config_.dataDir.empty()) {
        Log::SetFile(config_.dataDir + "/bubble.log");
        Settings::Open(config_.dataDir + "/settings.db");
    } else {
        Settings::Open("");
    }
    AddSystem<PhysicsSystem>();
    AddSystem<TweenSystem>();
    AddSystem<HttpClient>();
    AddSystem<EventSystem>();
    AddSystem<Renderer>();
    AddSystem<Audio>(!config_.headless);
    // Pointer events reach world objects through their colliders.
    EventSystem::SetWorldPicker([](Vec2 point, uint32_t mask) -> Object* {
        Collider2D* c = Physics2D::OverlapPoint(point, static_cast<int>(mask));
        return c ? c->gameObject() : nullptr;
    });
}

Engine::~Engine() {
    // Free every object (their components get OnDisable / OnDestroy), then the services.
    for (int pass = 0; pass < 4 && !owned_.empty(); ++pass) {
        for (Object* o : order_)
            if (!o->parent()) MarkDestroy(o);
        FreeDestroyed();
    }
    systems_.clear();
    // A clean exit: what is stored becomes the last good copy.
    if (!config_.dataDir.empty()) Settings::KeepGoodCopy();
    Settings::Close();
    Log::SetFile("");
    Application::ClearListeners();
    scheduler_.reset();
    current_ = nullptr;
}

void Engine::NoCurrent() {
    std::fprintf(stderr, "engine: no engine is running\n");
    std::abort();
}

// --- frame ---

void Engine::Run(int frames) {
    for (int i = 0; i < frames && !Application::QuitRequested(); ++i) Step();
}

void Engine::Step() {
    ++frame_;
    Probe("input");
    for (auto& s : systems_) s->BeginFrame();
    Input::SampleFrame();
    MainThread::Drain();
    for (auto& s : systems_) s->AfterInput();

    MergeNewComponents();
    RunStarts();
    Probe("fixedupdate");
    for (Component* c : fixed_)
        if (c->started_ && !c->destroying_ && c->isActiveAndEnabled()) c->FixedUpdate();
    Probe("physics");
    for (auto& s : systems_) s->PhysicsStep();
    scheduler_->RunPhysicsWaits();

    MergeNewComponents();
    RunStarts();
    Probe("update");
    // By place, as components may come back into the list while it runs (moving the place on).
    updateAt_ = 0;
    for (size_t i = 0; i < update_.size(); ++i) {
        Component* c = update_[i];
        if (!c->started_ || c->destroying_ || c->updateOff_ || !c->isActiveAndEnabled()) continue;
        updateAt_ = i;
        c->Update();
        i = updateAt_;
    }
    updateAt_ = kNotUpdating;
    if (updateDropped_) {
        updateDropped_ = false;
        std::erase_if(update_, [](Component* c) {
            if (!c->updateOff_) return false;
            c->inUpdate_ = false;
            return true;
        });
    }
    for (auto& s : systems_) s->AfterUpdate();

    Probe("routines");
    scheduler_->RunTimedWaits();
    RunDelayedDestroys();

    MergeNewComponents();
    Probe("lateupdate");
    for (Component* c : late_)
        if (c->started_ && !c->destroying_ && c->isActiveAndEnabled()) c->LateUpdate();

    Probe("render");
    for (auto& s : systems_) s->Render();

    Probe("endofframe");
    scheduler_->RunEndOfFrameWaits();

    Probe("destroy");
    FreeDestroyed();
    Settings::Save();
    for (auto& s : systems_) s->EndFrame();
    if (!pendingScene_.empty()) DoSceneLoad();
}

void Engine::MergeNewComponents() {
    if (!runDirty_) return;
    runDirty_ = false;
    std::vector<Component*>& fresh = mergeFresh_;
    fresh.clear();
    for (Component* c : newComps_)
        if (!c->destroying_ && !c->inRunList_) {
            c->inRunList_ = true;
            fresh.push_back(c);
        }
    newComps_.clear();
    if (fresh.empty()) return;
    std::sort(fresh.begin(), fresh.end(), RunsBefore);
    MergeInto(fixed_, fresh, kFixedUpdate);
    MergeInto(update_, fresh, kUpdate);
    MergeInto(late_, fresh, kLateUpdate);
}

// Adds the fresh components (sorted) that override `phase` to a phase list, keeping it in order.
void Engine::MergeInto(std::vector<Component*>& list, const std::vector<Component*>& fresh, uint8_t phase) {
    const size_t old = list.size();
    for (Component* c : fresh)
        if (phase != kUpdate) {
            if (c->phases_ & phase) list.push_back(c);
        } else if ((c->phases_ & phase) && !c->updateOff_) {
            c->inUpdate_ = true;
            list.push_back(c);
        }
    if (list.size() == old || old == 0 || RunsBefore(list[old - 1], list[old])) return;
    std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(old), list.end(), RunsBefore);
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    // The batch and the list that fills while it runs trade buffers from frame to frame.
    std::vector<Component*> batch;
    batch.swap(startBatch_);
    batch.swap(pendingStart_);
    std::sort(batch.begin(), batch.end(), RunsBefore);  // no two alike: as stable as a stable sort
    for (size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        if (!c) continue;
        if (c->destroying_) continue;
        if (c->awakened_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        } else {
            c->parked_ = true;  // waits, out of the list, until it is enabled and active
        }
    }
    batch.clear();
    startBatch_.swap(batch);
}

// --- components and activation ---

void Engine::OnComponentAdded(Component* c) {
    newComps_.push_back(c);
    pendingStart_.push_back(c);
    runDirty_ = true;
    if (buildDepth_ > 0) pendingAwake_.push_back(c);
    else UpdateEnableState(c);
}

void Engine::RunAwake(Component* c) {
    c->awakened_ = true;
    c->Awake();
}

inline void Engine::UpdateEnableState(Component* c) {
    UpdateEnableCalls(c);
    // A component parked before its start goes back to the start list once it may start.
    if (c->parked_ && !c->destroying_ && c->awakened_ && c->isActiveAndEnabled()) {
        c->parked_ = false;
        pendingStart_.push_back(c);
    }
}

inline void Engine::UpdateEnableCalls(Component* c) {
    if (buildDepth_ > 0 || c->destroying_) return;
    const bool active = c->object_->activeInHierarchy();
    if (active && !c->awakened_) {
        RunAwake(c);
        if (c->destroying_) return;
    }
    const bool want = c->awakened_ && c->enabled_ && c->object_->activeInHierarchy();
    if (want && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
    } else if (!want && c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

void Engine::RefreshEnabled(Component* c) { UpdateEnableState(c); }

void Component::SetUpdating(bool on) {
    if (updateOff_ != on) return;
    updateOff_ = !on;
    if (Engine::HasCurrent()) Engine::Current().UpdatingChanged(this);
}

// update_ is in run order: a component leaves it from its place, or comes back to it. During the
// Update pass one that leaves is passed over and dropped after the pass, one that comes back
// before the running place moves that place on.
void Engine::UpdatingChanged(Component* c) {
    if (c->updateOff_) {
        if (!c->inUpdate_) return;
        if (updateAt_ != kNotUpdating) {
            updateDropped_ = true;
            return;
        }
        auto at = std::lower_bound(update_.begin(), update_.end(), c, RunsBefore);
        if (at != update_.end() && *at == c) update_.erase(at);
        c->inUpdate_ = false;
        return;
    }
    if (c->inUpdate_ || !c->inRunList_ || !(c->phases_ & kUpdate) || c->freeing_) return;
    auto at = std::lower_bound(update_.begin(), update_.end(), c, RunsBefore);
    const size_t place = static_cast<size_t>(at - update_.begin());
    update_.insert(at, c);
    c->inUpdate_ = true;
    if (updateAt_ != kNotUpdating && place <= updateAt_) ++updateAt_;
}

void Engine::SetEnabled(std::span<const Ref<Component>> components, bool e) {
    for (const Ref<Component>& ref : components) {
        Component* c = ref.get();
        if (!c || c->enabled_ == e) continue;
        c->enabled_ = e;
        if (c->object_) UpdateEnableState(c);
    }
}

void Engine::RefreshActive(Object* obj) {
    Object* parent = obj->parent();
    const bool now = obj->activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (now == obj->activeInHierarchy_) return;
    obj->activeInHierarchy_ = now;
    // The components, then the children, as they stand at that point (callbacks may add
    // components, re-parent children or come back here), each taken onto one stack that every
    // call gives back as it found it. A component ended by a callback meanwhile is passed over.
    std::vector<void*>& taken = activeStack_;
    const size_t base = taken.size();
    for (auto& c : obj->components_) taken.push_back(c.get());
    for (size_t i = base; i < taken.size(); ++i) {
        auto* c = static_cast<Component*>(taken[i]);
        if (!c->life()->alive) continue;
        if (!now) scheduler_->StopAll(c);
        UpdateEnableState(c);
    }
    taken.resize(base);
    for (Transform* ch : obj->transform_.children()) taken.push_back(ch);
    for (size_t i = base; i < taken.size(); ++i) RefreshActive(static_cast<Transform*>(taken[i])->gameObject());
    taken.resize(base);
}

void Engine::EndBuild() {
    if (--buildDepth_ > 0) return;
    // Awake and OnEnable of everything the builders added, in the order it was added.
    while (!pendingAwake_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingAwake_);
        for (Component* c : batch)
            if (!c->destroying_) UpdateEnableState(c);
    }
}

// --- objects ---

Object* Engine::NewObject(const std::string& name, Transform* parent) {
    auto obj = std::make_unique<Object>(name);
    Object* raw = obj.get();
    owned_.emplace(raw->id(), std::move(obj));
    order_.push_back(raw);
    raw->tagListed_ = true;  // untagged: in no list yet
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
        raw->transform_.laidOut_ = parent->laidOut_;
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    }
    return raw;
}

const std::vector<Object*>* Engine::Tagged(const std::string& tag) const {
    static const std::vector<Object*> none;
    if (tag == kUntagged) return nullptr;
    auto it = tagged_.find(tag);
    return it == tagged_.end() ? &none : &it->second;
}

void Engine::Retag(Object* obj, std::string tag) {
    auto byId = [](const Object* a, const Object* b) { return a->id() < b->id(); };
    if (obj->tag_ != kUntagged) {
        std::vector<Object*>& from = tagged_[obj->tag_];
        auto at = std::lower_bound(from.begin(), from.end(), obj, byId);
        if (at != from.end() && *at == obj) from.erase(at);
    }
    obj->tag_ = std::move(tag);
    if (obj->tag_ == kUntagged) return;
    std::vector<Object*>& to = tagged_[obj->tag_];
    to.insert(std::upper_bound(to.begin(), to.end(), obj, byId), obj);
}

void Engine::MarkDestroy(Object* obj) {
    if (obj->destroying_) return;
    toFree_.push_back(obj);
    MarkTree(obj);
}

void Engine::MarkTree(Object* o) {
    o->destroying_ = true;
    for (Transform* ch : o->transform_.children()) MarkTree(ch->gameObject());
}

void Engine::DestroyObject(Object* obj, float delay) {
    if (!obj) return;
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(obj), Time::timeAsDouble() + delay});
        return;
    }
    MarkDestroy(obj);
}

void Engine::RunDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    const double now = Time::timeAsDouble();
    auto due = [&](const DelayedDestroy& d) { return now + 1e-7 >= d.at; };
    std::vector<DelayedDestroy> keep;
    for (auto& d : delayedDestroys_) {
        if (!due(d)) keep.push_back(d);
        else if (Object* o = d.obj.get()) MarkDestroy(o);
    }
    delayedDestroys_.swap(keep);
}

void Engine::DestroyComponent(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    compsToFree_.push_back(c);
}

void Engine::KeepOnLoad(Object* obj) {
    if (!obj) return;
    Object* root = obj->transform_.root()->gameObject();
    if (root != obj) Log::Warning("DontDestroyOnLoad works on root objects only: keeping " + root->name());
    root->keepOnLoad_ = true;
}

// Takes `root` and everything below it that is not taken yet into this round of freeing, each
// marked as freed (objects and their components), so that the lists drop them by their mark.
void Engine::GatherFreed(Object* root, std::vector<Object*>& objs, std::vector<Component*>& comps) {
    std::vector<Object*>& stack = gatherStack_;
    stack.push_back(root);
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->freeing_) continue;
        o->freeing_ = true;
        objs.push_back(o);
        for (auto& c : o->components_)
            if (!c->freeing_) {
                c->freeing_ = true;
                comps.push_back(c.get());
            }
        for (Transform* ch : o->transform_.children()) stack.push_back(ch->gameObject());
    }
}

// A phase list is in run order: the freed components in it are found from the first of them on,
// and what runs before that is not looked at.
void Engine::DropFreed(std::vector<Component*>& list, uint8_t phase, const std::vector<Component*>& comps) {
    const Component* first = nullptr;
    for (const Component* c : comps)
        if (c->inRunList_ && (c->phases_ & phase) && (phase != kUpdate || c->inUpdate_) && (!first || RunsBefore(c, first)))
            first = c;
    if (!first) return;
    auto from = std::lower_bound(list.begin(), list.end(), first, RunsBefore);
    if (from == list.end() || *from != first) from = list.begin();
    list.erase(std::remove_if(from, list.end(), [](const Component* c) { return c->freeing_; }), list.end());
}

void Engine::FreeDestroyed() {
    while (!toFree_.empty() || !compsToFree_.empty()) {
        // Gather every object and component that goes in this round (buffers kept from round to round).
        std::vector<Object*> objs, roots;
        std::vector<Component*> comps, lone;
        objs.swap(freeObjs_);
        comps.swap(freeComps_);
        roots.swap(toFree_);
        toFree_.swap(freeRoots_);
        lone.swap(compsToFree_);
        compsToFree_.swap(freeLone_);
        for (Object* r : roots)
            if (owned_.count(r->id())) GatherFreed(r, objs, comps);
        // Callbacks below run in creation order.
        std::sort(objs.begin(), objs.end(), [](const Object* a, const Object* b) { return a->id() < b->id(); });
        for (Component* c : lone)
            if (!c->freeing_) {
                c->freeing_ = true;
                comps.push_back(c);
            }

        DropFreed(fixed_, kFixedUpdate, comps);
        DropFreed(update_, kUpdate, comps);
        DropFreed(late_, kLateUpdate, comps);
        auto drop = [](std::vector<Component*>& v) {
            v.erase(std::remove_if(v.begin(), v.end(), [](const Component* c) { return c && c->freeing_; }), v.end());
        };
        drop(newComps_);
        drop(pendingStart_);
        drop(pendingAwake_);

        // Callbacks while everything still stands.
        auto finish = [&](Component* c) {
            c->destroying_ = true;
            scheduler_->StopAll(c);
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            if (c->awakened_) c->OnDestroy();
            scheduler_->StopAll(c);  // OnDestroy may have started one
            c->life()->alive = false;
            detail::NoteEnded();
        };
        for (Component* c : lone) finish(c);
        for (Object* o : objs)
            for (auto& c : o->components_) finish(c.get());
        for (Object* o : objs)
            for (auto& s : systems_) s->OnObjectFreed(o);

        for (Component* c : lone) {
            Object* o = c->object_;
            if (!o) continue;
            auto& v = o->components_;
            v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
        }
        for (Object* o : objs) {
            o->life()->alive = false;
            detail::NoteEnded();
            if (o->transform_.parent_ && !o->transform_.parent_->gameObject()->freeing_)
                o->transform_.DetachFromParent();
        }
        if (!objs.empty()) {
            // Objects are listed by creation, that is by id: the freed ones are found from the oldest on.
            const Object* oldest = objs.front();
            auto from = std::lower_bound(order_.begin(), order_.end(), oldest,
                                         [](const Object* a, const Object* b) { return a->id() < b->id(); });
            if (from == order_.end() || *from != oldest) from = order_.begin();
            order_.erase(std::remove_if(from, order_.end(), [](const Object* o) { return o->freeing_; }), order_.end());
            for (Object* o : objs) {
                if (o->tag_ == kUntagged) continue;
                std::vector<Object*>* list = &tagged_[o->tag_];
                if (std::find(freeTagLists_.begin(), freeTagLists_.end(), list) == freeTagLists_.end())
                    freeTagLists_.push_back(list);
            }
            for (std::vector<Object*>* list : freeTagLists_)
                list->erase(std::remove_if(list->begin(), list->end(), [](const Object* o) { return o->freeing_; }), list->end());
            freeTagLists_.clear();
        }
        for (Object* o : objs) {
            o->transform_.children_.clear();
            o->transform_.parent_ = nullptr;
        }
        for (Object* o : objs) owned_.erase(o->id());

        objs.clear();
        comps.clear();
        roots.clear();
        lone.clear();
        freeObjs_.swap(objs);
        freeComps_.swap(comps);
        freeRoots_.swap(roots);
        freeLone_.swap(lone);
    }
}

void Engine::DoSceneLoad() {
    std::string name;
    name.swap(pendingScene_);
    SceneBuilder* builder = FindSceneBuilder(name);
    if (!builder) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    for (Object* o : order_)
        if (!o->parent() && !o->keepOnLoad_) MarkDestroy(o);
    FreeDestroyed();
    activeScene_ = name;
    {
        BuildScope scope;
        (*builder)();
    }
    NotifySceneLoaded(name);
}

// --- time ---

float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() {
    if (!Engine::HasCurrent()) return 0;
    int64_t f = Engine::Current().frame();
    return f <= 1 ? 0.0 : static_cast<double>(f - 1) / 60.0;
}
int64_t Time::frameCount() { return Engine::HasCurrent() ? Engine::Current().frame() : 0; }

}  // namespace engine
