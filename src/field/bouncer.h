// The second component of every bubble: its timed moves. Only the move into the launcher slot is
// here, and it arrives at once; the eased moves come with the bubble moves.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

class bouncer : public engine::Component {
public:
    /// Row shift of the cell the bubble sits in (copied from the cell's Grid).
    float offset = 0;
    /// One row down (the arcade drop); the eased move comes with the bubble moves.
    void dropDown();
    /// Moves the bubble into the launcher slot at `pos`; on arrival it is ready to shoot and the
    /// launcher slots refill again.
    void bounceToCatapult(engine::Vec3 pos);
};
