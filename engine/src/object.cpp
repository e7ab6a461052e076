/*
 * Gives entities their identity and lets objects manage tag, layer, active state and components.
 * Changes that matter elsewhere are passed to the current Engine or noted in global counters,
 * which others can compare with an earlier value to see whether something happened. For layers,
 * the last few objects to enter each one are also remembered by id.
 */
#include "engine/object.h"

#include <atomic>
#include <unordered_map>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/lifetimes.h"
#include "engine/log.h"

namespace engine {

namespace {
// Ids start at 1, which leaves 0 free to mean "none", as LayerEntry uses it.
std::atomic<Id> g_nextId{1};
uint64_t g_layerChanges = 0;
uint64_t g_layerEntries[32] = {};
constexpr uint64_t kEntriesKept = 4;
Id g_lastEntries[32][kEntriesKept] = {};
uint64_t g_ended = 0;
}

uint64_t Object::LayerChangeCount() { return g_layerChanges; }

uint64_t Object::LayerEntryCount(int layer) { return layer >= 0 && layer <= 31 ? g_layerEntries[layer] : 0; }

// Entries are numbered from 1 and only the last four are kept. After six entries, number 3 is
// still found in slot 3, while number 2 has been overwritten by number 6 and gives 0.
Id Object::LayerEntry(int layer, uint64_t n) {
    if (layer < 0 || layer > 31 || n == 0 || n > g_layerEntries[layer] || g_layerEntries[layer] - n >= kEntriesKept) return 0;
    return g_lastEntries[layer][n % kEntriesKept];
}

uint64_t EndedCount() { return g_ended; }
void detail::NoteEnded() { ++g_ended; }

Entity::Entity() : id_(g_nextId++), life_(std::make_shared<LifeToken>()) {}
Entity::~Entity() {
    // The token is shared, so holders can still read it after the entity is gone and learn that it
    // ended.
    life_->alive = false;
    ++g_ended;
}

Object::Object(std::string name) : name_(std::move(name)), transform_(this) {}

Object::~Object() = default;

void Object::SetTag(std::string t) {
    if (t == tag_) return;
    // A listed object is also filed by its tag in the engine, so the change goes through Retag to
    // keep both in step.
    if (tagListed_) Engine::Current().Retag(this, std::move(t));
    else tag_ = std::move(t);
}

void Object::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer out of range: " + std::to_string(layer));
        return;
    }
    if (layer_ != layer) {
        ++g_layerChanges;
        // The counter rises first, so the slot matches the entry number that LayerEntry looks up.
        // Setting the same layer again records nothing.
        g_lastEntries[layer][++g_layerEntries[layer] % kEntriesKept] = id();
    }
    layer_ = layer;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (Engine::HasCurrent()) Engine::Current().RefreshActive(this);
}

// Takes ownership. The owner, phases and order must be set before the engine is told, as it gets
// the bare component.
void Object::Attach(std::unique_ptr<Component> c, uint8_t phases, uint16_t typeSlot) {
    Component* raw = c.get();
    raw->object_ = this;
    raw->phases_ = phases;
    raw->typeSlot_ = typeSlot;
    raw->order_ = detail::OrderOfSlot(typeSlot);
    components_.push_back(std::move(c));
    Engine::Current().OnComponentAdded(raw);
}

uint16_t detail::ComponentTypeSlot(std::type_index type) {
    static std::unordered_map<std::type_index, uint16_t> slots;
    // The size is read before the insertion, so types get 0, 1, 2 and so on in order of first use.
    // A known type keeps its number.
    auto it = slots.try_emplace(type, static_cast<uint16_t>(slots.size())).first;
    return it->second;
}

Object* Object::Find(const std::string& path) const {
    Transform* t = transform_.Find(path);
    return t ? t->gameObject() : nullptr;
}

Object* Object::GetChild(int index) const {
    Transform* t = transform_.GetChild(index);
    return t ? t->gameObject() : nullptr;
}

bool Object::SendMessage(const std::string& method) const {
    bool any = false;
    // Copy: a message may add components.
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    // The references are tested again before each call, because an earlier message may have ended
    // a component.
    for (auto& c : comps)
        if (c && c->CallMethod(method)) any = true;
    return any;
}

}  // namespace engine
