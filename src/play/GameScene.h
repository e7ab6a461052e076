// The level scene "game": the cameras, the field (field/FieldScene.h), the launcher holder with
// its slots and pots, the level controller and the state machine, the in-level canvas, and the
// launcher's own objects (play/LauncherScene.h), built in that order.
//
// Layout, in world units (see field/FieldScene.h for the field):
// - Under "MainCameraObject": the launcher slot "boxCatapult" at (0, -3.9) with the next bubble
//   "boxSecond" at (-1.1, -4.4) and "boxFirst" at (1.1, -4.4); the pots of "Layouts/LevelScene"
//   (their places, values and splashes) under "Cups" (the fit places "Cups"), the bottom banner
//   "Canvas_out/BottomBanner" below them; the bottom 0.7 of the screen is left to the boost buttons.
#pragma once

namespace play {

/// Registers the "game" scene with the templates of the field and the launcher.
void RegisterGameScene();

}  // namespace play
