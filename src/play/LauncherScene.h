// The launcher's part of the level scene: the pointer with its aim particles, the swap button,
// the aiming line with its strokes and dots, the landing preview (ghost, marker, colour-ball
// area), the launcher backdrop, the combo display, the bee holders, the HUD stars and the score
// pop-up. Built into the "game" scene after the field's objects.
#pragma once

namespace launcher {

/// The templates the launcher instantiates (dots, score pop-ups) and the components' run order.
void RegisterLauncher();
/// Adds the launcher's objects to the level scene being built.
void BuildLauncher();

}  // namespace launcher
