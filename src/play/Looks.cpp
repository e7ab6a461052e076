/*
 * Samples the bubble's sprite first and falls back to the table colour of its tag only while no
 * sprite is set; a null bubble gives white.
 */
#include "play/Looks.h"

#include "engine/object.h"
#include "engine/sprite.h"
#include "play/ShotBallBGAnimation.h"

engine::Color BallPictureColor(const engine::Object* bubble) {
    if (!bubble) return engine::Color::White();
    if (auto* look = bubble->GetComponent<engine::SpriteRenderer>(); look && look->sprite)
        return look->sprite->GetPixel(0.6f, 0.6f);
    return ShotBallBGAnimation::TableColor(ShotBallBGAnimation::FromTag(bubble->tag()));
}
