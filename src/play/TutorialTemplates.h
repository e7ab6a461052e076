// The templates of the tutorials and the idle hint: the swap hint near the launcher, the tutorial
// panel with its windows and its special-bubble card; and the level scene's tutorial objects.
#pragma once

namespace engine {
class Object;
}

namespace play {

void RegisterTutorialTemplates();
/// The wall-bounce tutorial's tap area "Lead3Click" under the UI camera, inactive until shown.
void BuildLead3Click(engine::Object* uiCamera);
/// The level help card "Tutorial", on its own canvas drawn by the UI camera under the panels.
void BuildTutorialCard(engine::Object* uiCamera);

}  // namespace play
