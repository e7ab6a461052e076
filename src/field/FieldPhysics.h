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

/// Open while the field's bubbles only go: they fall (off the bubbles' layer), pop (their
/// colliders off) or are destroyed, and none comes, moves or grows, as in a strike's line and the
/// explosions it sets off, which run in one go. The questions asked through the lookup meanwhile
/// take it once: a later answer is that take's, less the bubbles gone since, which is what a
/// take of the field as it stands would answer. Scopes nest.
class OnlyLeaving {
public:
    OnlyLeaving();
    ~OnlyLeaving();
    OnlyLeaving(const OnlyLeaving&) = delete;
    OnlyLeaving& operator=(const OnlyLeaving&) = delete;
    /// Takes `near` now unless an open scope took it already: the earlier the take, the fewer
    /// bubbles have gone when it is made. Without it the first question takes the lookup.
    void TakeNow(BallLookup& near);
    /// `near` was taken on the bubbles' layer just now, inside this scope, and answered.
    void Taken(BallLookup& near);
};

}  // namespace FieldPhysics
