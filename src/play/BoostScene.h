// The level scene's objects of the colour and fire balls: their backdrops behind the field, the
// tint that shows the armed one, and the overlay with its take-back button.
#pragma once

namespace engine {
class Object;
}

namespace boost_scene {

/// "Vfx_FireBall_Bg" and "Vfx_ColorBall" under `background` ("MainCameraObject"/"Background"):
/// the pictures the tint copies (kept clear themselves) and their particles, all stopped.
void BuildBackdrops(engine::Object* background);
/// "BallEffectBG" under `canvasOut`, clear until a boost is armed.
void BuildTint(engine::Object* canvasOut);
/// "BoostMask" under `canvas`, hidden: the panel with the boost's picture "TypeIcon/type", its
/// name "BoostText" and the take-back button "Btn".
void BuildOverlay(engine::Object* canvas);

}  // namespace boost_scene
