// The level start panel: the chosen level's number, the tip and picture of its mode, the stars
// already won on it and the level's ranking strip, with Play, close, the full ranking and the
// social login. Play hands over to the loading panel, which loads the level; no life is spent
// here. The panel stays cached: the next push shows the same instance, its buttons wired once.
#pragma once

#include <array>
#include <memory>

#include "engine/handle.h"
#include "progress/BasePanel.h"

namespace engine {
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine
class TextureManager;

class GameStarPanel : public BasePanel {
public:
    engine::Ref<TextureManager> mTextureManager;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> tipText;
    engine::Ref<engine::Image> tipPic;
    engine::Ref<engine::Object> RankContent;
    /// The mode pictures, by ModeGame.
    std::array<std::shared_ptr<engine::Sprite>, 4> midModeIMG;

    void Awake() override;
    void Start() override;

    /// Fills the panel for the stored "OpenLevel".
    void PanelSetting();
    void StarsSetting(int starCount);
    void ButtonSetting();
    /// Runs the login check of the social button again (it goes once the player is logged in).
    void ReserverActiveFBBtn();

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;

private:
    void Play();
    engine::Ref<engine::Object> mFBBtn;
    bool wired_ = false;
};
