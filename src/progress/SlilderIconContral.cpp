/*
 * Gathers the icons' canvas groups in child order at the start, then fades them from a coroutine.
 */
#include "progress/SlilderIconContral.h"

#include "engine/object.h"
#include "engine/tween.h"

void SlilderIconContral::Start() {
    mList.clear();
    if (engine::Object* row = gameObject()->Find("Background"))
        for (engine::Transform* icon : row->transform()->children())
            if (auto* g = icon->gameObject()->GetComponent<engine::CanvasGroup>()) mList.emplace_back(g);
    StartCoroutine(Auto());
}

engine::Routine SlilderIconContral::Auto() {
    // The index is tested before it is decremented, so the unsigned value never wraps inside the
    // loop.
    for (size_t i = mList.size(); i-- > 0;) {
        if (mList[i]) engine::Tween::Fade(mList[i].get(), 0, 0.15f);
        co_await engine::WaitForSeconds(0.05f);
    }
}
