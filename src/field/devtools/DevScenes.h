// The developer's test scenes, opened by name (`bubble --scene NAME`); no level or screen leads
// to them:
// - "TestAudio": the key S plays the sound of its TestAudio (shootbubble).
// - "TestSquare": 12 rows of 6 numbered items laid out by TestSquare; Space logs the cells round
//   row 3, column 4.
#pragma once

#include <string>
#include <vector>

namespace field {

/// The names of the developer's scenes.
const std::vector<std::string>& DevSceneNames();
/// Registers the developer's scenes and their item template.
void RegisterDevScenes();

}  // namespace field
