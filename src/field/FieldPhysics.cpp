#include "field/FieldPhysics.h"

#include "engine/physics2d.h"
#include "field/BallLookup.h"
#include "field/GameLayers.h"

namespace FieldPhysics {

std::vector<engine::Object*> OverlapCircleAll(engine::Vec2 centre, float radius, uint32_t layerMask) {
    std::vector<engine::Object*> out;
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, radius, static_cast<int>(layerMask)))
        if (c && !c->gameObject()->destroying()) out.push_back(c->gameObject());
    return out;
}

std::vector<engine::Object*> OverlapCircleAll(engine::Vec2 centre, float radius, uint32_t layerMask, BallLookup* near) {
    if (near && layerMask == GameLayers::Mask(GameLayers::Ball) && near->Take(GameLayers::Ball))
        return near->Overlapping(centre, radius);
    return OverlapCircleAll(centre, radius, layerMask);
}

uint32_t MaskOf(const std::string& layerName) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    return layer >= 0 ? 1u << layer : 0u;
}

}  // namespace FieldPhysics
