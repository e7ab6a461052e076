// The tinted backdrop behind the launcher bubble ("MainCameraObject"/"ShotBallBGAnimation"): a
// new launcher bubble tints it with its colour after a short delay, a shot or a swap clears it.
// A clear also drops a tint still waiting. The tint is gated until the level opening is done.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/sprite.h"
#include "shared/ProcessState.h"

class ShotBallBGAnimation : public engine::Component {
public:
    enum class BallBGColor { green = 0, red = 1, violet = 2, yellow = 3, blue = 4, none = -1 };

    /// The one backdrop of the level scene, found again after its scene was replaced.
    static ShotBallBGAnimation* GetShotBallBG();
    /// The colour for a bubble tag; none for tags without a backdrop colour.
    static BallBGColor FromTag(const std::string& tag);
    /// The table colour; white outside the table.
    static engine::Color TableColor(BallBGColor c);

    bool GetIsCouldSetting() const { return IsCouldSetting; }
    void GetIsCouldSetting(bool v) { IsCouldSetting = v; }

    void ShowBallBGAnimation(const std::string& ballTag, float delayTime);
    void ShowBallBGAnimation0(BallBGColor ballBGColor, float delayTime);
    void ShowBallBGAnimation(BallBGColor ballBGColor);
    void UpdateBGColor();
    void CloseBallBGAnimation();
    /// Fades the backdrop back to the saved colour.
    void ShowBallBGAnimation();

    engine::SpriteRenderer* GetShotBallBGAni();
    engine::SpriteRenderer* GetShotBallBG_bg();
    engine::SpriteRenderer* GetShotBallBG_bg2();

    bool IsCouldSetting = false;
    engine::Color EampColor{0, 0, 0, 0};
    engine::Color EampTargetColor{0, 0, 0, 0};
    engine::Color EampBGColor_1{1, 1, 1, 1};
    engine::Color EampBGColor_0{1, 1, 1, 0};
    engine::Color RecoverColor = engine::Color::White();
    engine::Color NoColor{0, 0, 0, 0};

private:
    engine::SpriteRenderer* Child(engine::Ref<engine::SpriteRenderer>& kept, const char* name);
    static inline engine::Ref<ShotBallBGAnimation> shotball;
    static inline const bool kRegistered = ProcessState::Register("ShotBallBGAnimation", [] { shotball.reset(); });
    engine::Ref<engine::SpriteRenderer> ShotBallBGAni, ShotBallBG_bg, ShotBallBG_bg2;
};
