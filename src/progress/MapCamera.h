// The level map's camera: it stays inside the map's bounds and moves only up and down. While
// `isBanMove` is set (a panel covers the map) the map ignores drags and taps. The finger drag and
// the glide come with the map camera's own work; here it is placed by the map.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "shared/ProcessState.h"

namespace engine {
class Camera;
}

class MapCamera : public engine::Component {
public:
    static inline bool isBanMove = false;

    engine::Ref<engine::Camera> Camera;
    /// The map's extent in world units.
    engine::Rect Bounds{-4, -7.2f, 8, 129.6f};

    /// Clamps with ApplyBounds, then places the camera at x 0 and the clamped y.
    void SetPosition(engine::Vec2 position);
    /// Back to the start-up state (see ProcessState).
    static void Reset() { isBanMove = false; }
    static inline const bool kRegistered = ProcessState::Register("MapCamera", &MapCamera::Reset);
    /// A camera position whose view stays inside Bounds (the upper limit wins when the bounds are
    /// smaller than the view).
    engine::Vec2 ApplyBounds(engine::Vec2 position) const;
};
