// The level scene's parts around the combos: the launcher character beside the launcher, the
// bees' seats and the bee template, the combo number and praise display and the pool of the hit
// lights that bees leave on bubbles. Places and sizes come from "Layouts/LevelScene".
#pragma once

namespace combo_scene {

/// The bee template "GamePrefab/bug".
void RegisterTemplates();
/// Builds the parts into the "game" scene (after the pots and the launcher).
void Build();

}  // namespace combo_scene
