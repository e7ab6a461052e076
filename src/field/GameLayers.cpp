#include "field/GameLayers.h"

#include <string>

#include "engine/physics2d.h"

namespace GameLayers {

void Apply() {
    for (auto [layer, name] : kNames) engine::LayerMask::SetLayerName(layer, std::string(name));
    for (auto [a, b] : kIgnored) engine::Physics2D::IgnoreLayerCollision(a, b, true);
}

}  // namespace GameLayers
