// The level's HUD: the strip along the top of the screen (moves, the target with its icon, the
// score over its bar with the three star markers, the level, lives and gems), the counts on the
// boost buttons, the target banner of the level's start, and the templates these show.
#pragma once

namespace hud {

/// The target banners and the star flight's effect.
void RegisterHud();
/// Builds the HUD; needs "Canvas" with its boost buttons, and the level controller, already made.
void BuildHud();

}  // namespace hud
