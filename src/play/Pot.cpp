#include "play/Pot.h"

#include "engine/physics2d.h"
#include "field/ball.h"
#include "play/AudioManager.h"
#include "play/mainscript.h"

void Pot::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::Object* other = collision.gameObject;
    if (!other || other->name().find("ball") == std::string::npos || other->destroying()) return;
    ball* b = other->GetComponent<ball>();
    if (!b) return;
    if (mainscript* ms = mainscript::Instance.get()) ms->PopupScore(score * mainscript::doubleScore, other->transform()->position());
    AudioManager::PlaySound();  // at most once in 300 ms however many land
    b->SplashDestroy();
}
