// The few physics questions that the bubble rules ask, in one place: which objects' colliders
// overlap a circle on some layers, and the velocity of a bubble's body.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

class BallLookup;

namespace engine {
class Object;
}

namespace FieldPhysics {

/// The objects whose colliders on `layerMask` overlap the circle, in the order of the query; an
/// object with two colliders can come twice.
std::vector<engine::Object*> OverlapCircleAll(engine::Vec2 centre, float radius, uint32_t layerMask);
/// The same answer, from `near` when the mask is the field bubbles' layer alone and the lookup
/// can take that layer as it stands; otherwise from the physics query.
std::vector<engine::Object*> OverlapCircleAll(engine::Vec2 centre, float radius, uint32_t layerMask, BallLookup* near);
/// The mask of the layer of that name (0 when there is none).
uint32_t MaskOf(const std::string& layerName);

}  // namespace FieldPhysics
