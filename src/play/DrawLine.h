// The aiming line, as far as the shot needs it for now: whether an aim is drawn (the landing-cell
// search widens its window only then) and the parking of the landing preview at a shot. The line
// itself, its dots and the preview arrive with the aiming.
#pragma once

class DrawLine {
public:
    /// True while no aim is drawn.
    static inline bool DrawLineUp = false;
    static inline int resets = 0;
    static void ResetNextBall() { ++resets; }
};
