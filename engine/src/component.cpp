/*
 * Passes a component's enable changes, coroutines and timed calls on to the current engine and its
 * scheduler, with the component itself as the host. Two tables live here as well: callbacks that a
 * component registers under a name, and execution orders kept by component type slot.
 */
#include "engine/component.h"

#include <unordered_map>

#include "engine/engine.h"
#include "engine/scheduler.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
    // Objects left after the engine's freeing passes are destroyed with its members, when the
    // scheduler is gone and no engine is current.
    if (!routines_.empty() && Engine::HasCurrent()) Engine::Current().scheduler().StopAll(this);
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // OnEnable or OnDisable may run inside this call. Without an object only the flag changes, and
    // it is read once the component is added.
    if (object_) Engine::Current().RefreshEnabled(this);
}

void Component::SetEnabled(std::span<const Ref<Component>> components, bool e) {
    if (!components.empty()) Engine::Current().SetEnabled(components, e);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // enabled_ is not tested, so a disabled component on an active object can still start
    // routines.
    if (destroying_ || !object_->activeInHierarchy()) {
        // Routines need a live, active host; the routine is dropped unrun.
        return {};
    }
    return Engine::Current().scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    // An empty handle, or one to a routine hosted by another component, is ignored.
    if (RoutineState* s = handle.state(); s && s->host == this) Engine::Current().scheduler().Stop(s);
}

void Component::StopAllCoroutines() { Engine::Current().scheduler().StopAll(this); }

void Component::RegisterMethod(const std::string& name, std::function<void()> method) {
    // The table is made on first use, so lookups must allow for null. Registering a name again
    // replaces its callback.
    if (!methods_) methods_ = std::make_unique<std::unordered_map<std::string, std::function<void()>>>();
    (*methods_)[name] = std::move(method);
}

bool Component::CallMethod(const std::string& name) const {
    if (!methods_) return false;
    auto it = methods_->find(name);
    if (it == methods_->end()) return false;
    auto fn = it->second;  // the method may re-register itself
    fn();
    return true;
}

bool Component::HasMethod(const std::string& name) const { return methods_ && methods_->count(name); }

void Component::Invoke(const std::string& method, float delay) {
    Engine::Current().scheduler().Invoke(this, method, delay, 0);
}
void Component::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
    Engine::Current().scheduler().Invoke(this, method, delay, repeatRate);
}
// The name goes by pointer so that the overload without one can pass null through the same
// scheduler call.
void Component::CancelInvoke(const std::string& method) { Engine::Current().scheduler().CancelInvoke(this, &method); }
void Component::CancelInvoke() { Engine::Current().scheduler().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& method) const {
    return Engine::Current().scheduler().IsInvoking(this, &method);
}
bool Component::IsInvoking() const { return Engine::Current().scheduler().IsInvoking(this, nullptr); }

namespace {
// By component type slot: a component takes its order from here when it is added.
std::vector<int>& Orders() {
    // Built on first use, so orders can be set during static initialisation.
    static std::vector<int> orders;
    return orders;
}
}  // namespace

void ExecutionOrder::Set(std::type_index type, int order) {
    const uint16_t slot = detail::ComponentTypeSlot(type);
    auto& orders = Orders();
    // Setting slot 5 in a table of 3 grows it to 6, with the gaps at 0, the same order that slots
    // past the end report.
    if (slot >= orders.size()) orders.resize(slot + 1u, 0);
    orders[slot] = order;
}
int ExecutionOrder::Get(std::type_index type) { return detail::OrderOfSlot(detail::ComponentTypeSlot(type)); }

int detail::OrderOfSlot(uint16_t typeSlot) {
    const auto& orders = Orders();
    return typeSlot < orders.size() ? orders[typeSlot] : 0;
}

}  // namespace engine
