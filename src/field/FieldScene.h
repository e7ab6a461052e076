// The field's part of the level scene "game" (the cell builder, the field, its borders and walls)
// and the field's templates (the cell, the bubble, the swap hint). The scene itself is put
// together by level play (play/GameScene.h), which builds these objects in their place.
//
// Layout, in world units on the 720 x 1280 portrait screen (the main camera's orthographic size
// is 7.0, so the screen shows x in -3.94..3.94 and y in -7..7):
// - "Creator" at (-3.35, 5.8): with the cell steps 0.67 x 0.58 and odd rows shifted 0.33, the
//   cell of grid row 10, column 5 sits at the origin of "-Meshes" (the turning centre of a
//   Rounded field, its centre bubble in map row 4, column 5), and row 0 sits at y 5.8.
// - "-Meshes" at (-0.165, 0): the field's 7.03 units of cell centres lie symmetric about x = 0,
//   bubble edges at +-3.87, inside the walls.
// - "TopBorder" under "-Meshes" at (0.165, 6.3), with its marker "Marker" 0.4 below it: landing
//   cells end at the marker, just above row 0. A Rounded field hangs 2.2 below the top border.
// - The fit table lets the top border sink no lower than y 6.0 (-Meshes at -0.3).
// - Walls "LeftBorder" and "RightBorder" at x -+4.15 (0.5 thick, inner faces at -+3.9) and
//   "GameOverBorder" at y -3.0, all on the layer "Border".
#pragma once

namespace field {

inline constexpr float kCameraSize = 7.0f;
inline constexpr float kCreatorX = -3.35f, kCreatorY = 5.8f;
inline constexpr float kMeshesX = -0.165f;
inline constexpr float kTopBorderY = 6.3f;
inline constexpr float kTopBorderMin = -0.3f;

/// Registers the field's templates, its physics layers and the cell builder's run order.
void RegisterFieldTemplates();
/// Adds the field's objects to the level scene being built: "Creator", "-Meshes" with "-Ball" and
/// "TopBorder", "StartFallMesh" and the three walls.
void BuildField();

}  // namespace field
