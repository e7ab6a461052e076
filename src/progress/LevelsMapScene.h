// The level map's objects in the "map" scene: the map camera "Main Camera" and "LevelsMap" with
// its background, its path, the 90 level buttons and the character.
#pragma once

namespace progress {

/// Builds the map camera and "LevelsMap" into the scene being built.
void BuildLevelsMap();

}  // namespace progress
