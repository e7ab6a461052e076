/*
 * Hands the layer names and collision matrix to the engine, visiting each unordered pair of 32
 * layers once.
 */
#include "field/GameLayers.h"

#include <string>

#include "engine/physics2d.h"

namespace GameLayers {

void Apply() {
    for (auto [layer, name] : kNames) engine::LayerMask::SetLayerName(layer, std::string(name));
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b) engine::Physics2D::IgnoreLayerCollision(a, b, !Collide(a, b));
}

}  // namespace GameLayers
