// The scenes "loading" (the start screen) and "map" (the level map with its canvas), the
// persistent canvas "UIManage" that holds the panels, and the panel templates.
#pragma once

namespace engine {
class Object;
}

namespace progress {

/// Registers the two scenes and the templates of the progress screens.
void RegisterProgressScenes();
/// A stand-in for every panel type that has no template yet: a box with its name and the button
/// that its close button will be. Registered after every real panel.
void RegisterPanelStandIns();
/// The canvas "UIManage" with the app root, as the map scene holds it.
engine::Object* BuildUIManage();

}  // namespace progress
