#include "field/FieldPhysics.h"

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/physics2d.h"
#include "field/BallLookup.h"
#include "field/GameLayers.h"

namespace FieldPhysics {

namespace {

// The open OnlyLeaving scopes, and the lookup taken inside them (none before their first question).
int g_leavingDepth = 0;
BallLookup* g_takenWhileLeaving = nullptr;

/// Still one of the layer's bubbles with a collider switched on. Inside an OnlyLeaving scope a
/// bubble's colliders only go all at once, so one left on means all that were found still are.
bool StillOnLayer(const engine::Object* o, int layer) {
    if (o->layer() != layer || !o->activeInHierarchy()) return false;
    auto on = [](const engine::Collider2D* c) { return c->enabled() && !c->destroying(); };
    // Nearly always the first collider tells.
    if (const engine::Collider2D* first = o->GetComponent<engine::Collider2D>(); first && on(first)) return true;
    for (const engine::Collider2D* c : o->GetComponents<engine::Collider2D>())
        if (on(c)) return true;
    return false;
}

std::vector<engine::Object*> LessTheGone(std::vector<engine::Object*> found, int layer) {
    const engine::Object* last = nullptr;
    bool keep = false;
    std::erase_if(found, [&](const engine::Object* o) {
        // An object's colliders come one after another: it is looked at once for all of them.
        if (o != last) {
            last = o;
            keep = StillOnLayer(o, layer);
        }
        return !keep;
    });
    return found;
}

}  // namespace

OnlyLeaving::OnlyLeaving() { ++g_leavingDepth; }

void OnlyLeaving::TakeNow(BallLookup& near) {
    if (g_takenWhileLeaving != &near && near.Take(GameLayers::Ball)) g_takenWhileLeaving = &near;
}

void OnlyLeaving::Taken(BallLookup& near) { g_takenWhileLeaving = &near; }

OnlyLeaving::~OnlyLeaving() {
    if (--g_leavingDepth == 0) g_takenWhileLeaving = nullptr;
}

std::vector<engine::Object*> OverlapCircleAll(engine::Vec2 centre, float radius, uint32_t layerMask) {
    std::vector<engine::Object*> out;
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, radius, static_cast<int>(layerMask)))
        if (c && !c->gameObject()->destroying()) out.push_back(c->gameObject());
    return out;
}

std::vector<engine::Object*> OverlapCircleAll(engine::Vec2 centre, float radius, uint32_t layerMask, BallLookup* near) {
    if (near && layerMask == GameLayers::Mask(GameLayers::Ball)) {
        if (g_leavingDepth > 0 && g_takenWhileLeaving == near) return LessTheGone(near->Overlapping(centre, radius), GameLayers::Ball);
        if (near->Take(GameLayers::Ball)) {
            if (g_leavingDepth > 0) g_takenWhileLeaving = near;
            return near->Overlapping(centre, radius);
        }
    }
    return OverlapCircleAll(centre, radius, layerMask);
}

uint32_t MaskOf(const std::string& layerName) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    return layer >= 0 ? 1u << layer : 0u;
}

}  // namespace FieldPhysics
