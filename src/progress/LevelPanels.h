// The templates of the level panels: start and result ("UIPanel/GameStarPanel",
// "UIPanel/GameCountPanel", and the burst on a revealed star), continue, fail and quit
// ("UIPanel/ContinuePanel", "UIPanel/GameFaildPanel", "UIPanel/GameQuitPanel"), the lives panel
// ("UIPanel/LivePanel"), and the pictures of the sprite cache on the UI canvas.
#pragma once

class TextureManager;

namespace progress {

void RegisterLevelPanels();
/// Sets the game's pictures on a sprite cache: reward pictures, stars, collect icons, faces.
void FillTextureManager(TextureManager& textures);

}  // namespace progress
