// The names by which the game finds the objects of its scenes. The scene builders make the
// objects under these names and the code that looks them up uses the same constants, so each
// name is spelled once. Tags of bubbles are in field/BallString.h.
#pragma once

namespace scene_names {

// The level scene "game".
inline constexpr char kCreator[] = "Creator";                    // the field builder
inline constexpr char kMeshes[] = "-Meshes";                     // the field: cells and bubbles
inline constexpr char kBalls[] = "-Ball";                        // the field's bubbles, under -Meshes
inline constexpr char kTopBorder[] = "TopBorder";                // the field's ceiling
inline constexpr char kStartFallMesh[] = "StartFallMesh";        // where falling bubbles go
inline constexpr char kGameOverBorder[] = "GameOverBorder";
inline constexpr char kMainCamera[] = "Main Camera";
inline constexpr char kMainCameraObject[] = "MainCameraObject";  // the launcher holder
inline constexpr char kMainCameraUI[] = "Main Camera_UI";        // draws the panels; the tutorial's spotlight
inline constexpr char kBoxCatapult[] = "boxCatapult";            // the launcher slot
inline constexpr char kBoxSecond[] = "boxSecond";                // the next bubble's slot
inline constexpr char kBoxFirst[] = "boxFirst";
inline constexpr char kCups[] = "Cups";                          // the pots
inline constexpr char kCanvas[] = "Canvas";                      // the in-level canvas
inline constexpr char kFiveMovesButton[] = "5BallsBoost";        // the boost buttons, under Canvas
inline constexpr char kColorBallButton[] = "ColorBallBoost";
inline constexpr char kFireBallButton[] = "FireBallBoost";
inline constexpr char kBoostMask[] = "BoostMask";                // the armed-boost overlay, under Canvas
inline constexpr char kBoostMaskButton[] = "Btn";                // its take-back button
inline constexpr char kBoostMaskIcon[] = "TypeIcon/type";        // its boost's picture
inline constexpr char kBoostMaskText[] = "BoostText";            // its boost's name
inline constexpr char kBackground[] = "Background";              // the backdrop, under MainCameraObject
// The backdrops of an armed fire or colour ball, under Background, and their pictures.
inline constexpr char kFireBallBg[] = "Vfx_FireBall_Bg";
inline constexpr char kFireBallBgSprite[] = "vfx_effect_01_bg";  // under Vfx_FireBall_Bg
inline constexpr char kColorBallBg[] = "Vfx_ColorBall";
inline constexpr char kColorBallBgSprite[] = "Vfx_ColorBall_Bg/Vfx_ColorBall_Bg";  // under Vfx_ColorBall
inline constexpr char kBallEffectBG[] = "BallEffectBG";          // under Canvas_out: the armed boost's tint
inline constexpr char kPrefabPoint[] = "PrefabPoint";            // the landing preview, under -Meshes
inline constexpr char kCanvasMoves[] = "CanvasMoves";            // the HUD with the moves counter
inline constexpr char kMoves[] = "Moves";                        // the moves counter, under CanvasMoves
// The +5 that flies to the moves counter (under the five-moves button, and on the continue panel),
// with its two end bursts and its trail.
inline constexpr char kAddFive[] = "Vfx_AddFive";
inline constexpr char kAddFiveBurst1[] = "main_ui_tager_light 1";
inline constexpr char kAddFiveBurst2[] = "000 (7)";
inline constexpr char kAddFiveTrail[] = "Vfx_AddFive_effect";
inline constexpr char kCanvasScore[] = "CanvasScore";            // the score pop-ups' canvas
inline constexpr char kBallFace[] = "chi";                       // a bubble's face child
inline constexpr char kCanvasOut[] = "Canvas_out";               // holds the bottom banner
inline constexpr char kBottomBanner[] = "BottomBanner";          // under Canvas_out: a part per pot
inline constexpr char kPeople[] = "PeopleParent/People";         // under Canvas_out: the launcher character
inline constexpr char kSpiders[] = "Spiders";                    // the bees' seats
inline constexpr char kGameShowCombo[] = "GameShowCombo";        // the combo number and the praise
inline constexpr char kBallHitEffect[] = "BallHitEffect";        // the pool of the bees' hit lights
inline constexpr char kGamePoolManager[] = "GamePoolManager";    // the object pools
inline constexpr char kColorBallAni2[] = "ColorBallAni2";        // the colour-ball burst (skeleton)
inline constexpr char kColorBallAni[] = "ColorBallAni";          // the same burst as an armature

// Kept across scenes, and the map.
inline constexpr char kUIManage[] = "UIManage";  // the UI canvas with the panels
inline constexpr char kLevelsMap[] = "LevelsMap";

}  // namespace scene_names
