/*
 * Runs a pop, a hold and a fade as one coroutine per activation, scaling to the size Awake stored.
 */
#include "play/ShowOnEnable.h"

#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/tween.h"

void ShowOnEnable::Awake() { fullScale = transform()->localScale(); }

void ShowOnEnable::OnEnable() { StartCoroutine(Show()); }

engine::Routine ShowOnEnable::Show() {
    auto* look = GetComponent<engine::SpriteRenderer>();
    if (look) {
        // The previous showing faded alpha to 0, so it is restored first.
        engine::Color c = look->color();
        c.a = 1;
        look->SetColor(c);
    }
    transform()->SetLocalScale(fullScale * 0.2f);
    engine::Tween::Scale(transform(), fullScale, popTime).SetEase(engine::Ease::OutBack);
    if (spin != 0) engine::Tween::Rotate(transform(), transform()->rotation() + spin, popTime + holdTime + fadeTime).SetEase(engine::Ease::Linear);
    // With the default times the fade starts at 1.3 s and the object goes inactive at 1.65 s.
    co_await engine::WaitForSeconds(popTime + holdTime);
    if (look) engine::Tween::Fade(look, 0, fadeTime);
    co_await engine::WaitForSeconds(fadeTime);
    gameObject()->SetActive(false);
}
