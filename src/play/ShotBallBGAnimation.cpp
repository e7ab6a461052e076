/*
 * Colours the sprites of one backdrop object to match a launcher bubble. A tag becomes a table
 * colour, waits in a coroutine on this component and is then written to the tint sprite.
 * CloseBallBGAnimation drops the waiting coroutine, saves the colour on show and makes the sprite
 * transparent; the overload without arguments fades back to that saved colour, so it belongs after
 * a close.
 */
#include "play/ShotBallBGAnimation.h"

#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/tween.h"
#include "progress/mFunctionManager.h"
#include "shared/SceneNames.h"

using Color = engine::Color;

// A failed lookup is not kept: while the camera object or its child is missing this returns null
// and the next call searches again.
ShotBallBGAnimation* ShotBallBGAnimation::GetShotBallBG() {
    if (!shotball)
        if (engine::Object* holder = engine::Find(scene_names::kMainCameraObject))
            if (engine::Object* o = holder->Find("ShotBallBGAnimation")) shotball = o->GetComponent<ShotBallBGAnimation>();
    return shotball.get();
}

ShotBallBGAnimation::BallBGColor ShotBallBGAnimation::FromTag(const std::string& tag) {
    if (tag == "yellow") return BallBGColor::yellow;
    if (tag == "red") return BallBGColor::red;
    if (tag == "blue") return BallBGColor::blue;
    if (tag == "violet") return BallBGColor::violet;
    if (tag == "green") return BallBGColor::green;
    return BallBGColor::none;
}

Color ShotBallBGAnimation::TableColor(BallBGColor c) {
    switch (c) {
        case BallBGColor::green: return {0.0784f, 0.6274f, 0};
        case BallBGColor::red: return {1, 0.1686f, 0.1686f};
        case BallBGColor::violet: return {0.8745f, 0.0392f, 1};
        case BallBGColor::yellow: return {1, 0.5176f, 0};
        case BallBGColor::blue: return {0, 0.3058f, 1};
        default: return Color::White();
    }
}

engine::SpriteRenderer* ShotBallBGAnimation::Child(engine::Ref<engine::SpriteRenderer>& kept, const char* name) {
    if (!kept)
        if (engine::Object* o = gameObject()->Find(name)) kept = o->GetComponent<engine::SpriteRenderer>();
    return kept.get();
}

engine::SpriteRenderer* ShotBallBGAnimation::GetShotBallBGAni() { return Child(ShotBallBGAni, "ShotBallBGAni"); }
engine::SpriteRenderer* ShotBallBGAnimation::GetShotBallBG_bg() { return Child(ShotBallBG_bg, "BG"); }
engine::SpriteRenderer* ShotBallBGAnimation::GetShotBallBG_bg2() { return Child(ShotBallBG_bg2, "BG2"); }

void ShotBallBGAnimation::ShowBallBGAnimation(const std::string& ballTag, float delayTime) {
    // The gate is tested when the tint is asked for, not when the delay ends; the two BallBGColor
    // overloads skip it.
    if (!IsCouldSetting) return;
    BallBGColor c = FromTag(ballTag);
    // A tag outside the table schedules nothing, so the present tint stays.
    if (c == BallBGColor::none) return;
    ShowBallBGAnimation0(c, delayTime);
}

void ShotBallBGAnimation::ShowBallBGAnimation0(BallBGColor ballBGColor, float delayTime) {
    // On this component, so that a clear drops it while it still waits.
    engine::Ref<ShotBallBGAnimation> self = this;
    StartCoroutine(mFunctionManager::IE_delayAction(
        [self, ballBGColor] {
            // The component may be gone by the time the delay ends, hence the Ref.
            if (self) self->ShowBallBGAnimation(ballBGColor);
        },
        delayTime));
}

void ShotBallBGAnimation::ShowBallBGAnimation(BallBGColor ballBGColor) {
    Color c = TableColor(ballBGColor);
    EampColor = ballBGColor == BallBGColor::none ? Color::White() : Color{c.r, c.g, c.b, 0};
    // Alpha 1 makes the sprite visible again after a close left it at NoColor, whose alpha is 0.
    EampTargetColor = {c.r, c.g, c.b, 1};
    if (engine::SpriteRenderer* s = GetShotBallBGAni()) s->SetColor(EampTargetColor);
    UpdateBGColor();
}

void ShotBallBGAnimation::UpdateBGColor() {
    // Only a missing or see-through backing is touched by the test: one at alpha 0.5 gets
    // EampBGColor_1, one already at alpha 1 keeps its colour.
    for (engine::SpriteRenderer* s : {GetShotBallBG_bg(), GetShotBallBG_bg2()})
        if (s && s->color().a < 1) s->SetColor(EampBGColor_1);
}

void ShotBallBGAnimation::CloseBallBGAnimation() {
    StopAllCoroutines();
    if (engine::SpriteRenderer* s = GetShotBallBGAni()) {
        // Read before NoColor overwrites it, or the later fade would have no colour to return to.
        RecoverColor = s->color();
        s->SetColor(NoColor);
    }
}

void ShotBallBGAnimation::ShowBallBGAnimation() {
    if (engine::SpriteRenderer* s = GetShotBallBGAni()) {
        // The tween calls both lambdas over 0.1 s, during which the sprite may be destroyed; the
        // Ref turns those calls into no-ops.
        engine::Ref<engine::SpriteRenderer> look = s;
        engine::Tween::To([look] { return look ? look->color() : Color{}; },
                          [look](Color c) {
                              if (look) look->SetColor(c);
                          },
                          RecoverColor, 0.1f, s);
    }
}
