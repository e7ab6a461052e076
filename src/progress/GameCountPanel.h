// The panel of a won level: the level's score, number and mode picture, the stars of this run
// revealed one by one, the new-record effect when the run beat the best score, and replay, next
// level, close (back to the map), the full ranking and the social login. Replay, next and close
// leave the level through the loading panel; the panel fades out and is destroyed on exit.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/handle.h"
#include "engine/routine.h"
#include "progress/BasePanel.h"

namespace engine {
class Image;
class Sprite;
class Transform;
}  // namespace engine

class GameCountPanel : public BasePanel {
public:
    std::array<engine::Ref<engine::Object>, 3> star;
    engine::Ref<engine::Image> tipPic;
    engine::Ref<engine::Object> newScore;
    /// The mode pictures, by ModeGame.
    std::array<std::shared_ptr<engine::Sprite>, 4> midModeIMG;
    /// The template of the burst on each revealed star.
    std::string starBurst;
    /// The new-record effect has been shown on this panel.
    bool isNewRecord = false;

    void Awake() override;
    void Start() override;

    void PanelDataSetting();
    void setStars();
    engine::Routine showStars(int starNum);
    void delayShowNewRecord();
    engine::Routine switchEffect(bool isPause, float delayTime);
    engine::Routine IE_delayAction(float delaytime, std::function<void()> action);
    void ButtonSetting();
    /// The back key: to the map, without the sound and the interstitial of the close button.
    void ButtonCloseLogic();
    void ReserverActiveFBBtn();

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;

private:
    void Leave();
    engine::Ref<engine::Object> mFBBtn;
    bool wired_ = false;
};
