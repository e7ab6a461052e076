// The level map's camera. Here only its block flag: while a panel covers the map, drags and taps on
// the map do nothing; the panel manager clears it when the last panel closes. The drag, the glide
// and the bounds come with the map camera itself.
#pragma once

#include "engine/component.h"

class MapCamera : public engine::Component {
public:
    static inline bool isBanMove = false;

    static void Reset() { isBanMove = false; }
};
