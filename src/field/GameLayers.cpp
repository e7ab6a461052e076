#include "field/GameLayers.h"

namespace GameLayers {

void Apply() {
    // The engine's layer table arrives with its physics; until then the numbers above are all
    // the game uses.
}

}  // namespace GameLayers
