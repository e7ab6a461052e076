#include "play/Looks.h"

#include "engine/object.h"
#include "field/ColorBallScript.h"
#include "play/ShotBallBGAnimation.h"

engine::Color BallPictureColor(const engine::Object* bubble) {
    if (!bubble) return engine::Color::White();
    return ShotBallBGAnimation::TableColor(ShotBallBGAnimation::FromTag(bubble->tag()));
}
