/*
 * Picks a picture on every enable and starts the timer that switches the object off; with no
 * pictures the current one stays, but the timer still runs.
 */
#include "play/Perfect.h"

#include "engine/graphic.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/sprite.h"

void Perfect::OnEnable() {
    if (!images.empty())
        if (auto* image = GetComponent<engine::Image>()) {
            image->sprite = images[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(images.size())))];
            image->SetNativeSize();
        }
    StartCoroutine(HideLater());
}

engine::Routine Perfect::HideLater() {
    co_await engine::WaitForSeconds(2);
    gameObject()->SetActive(false);
}
