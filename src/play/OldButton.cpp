/*
 * Tests each new press against the object's own collider and passes a hit to OnMouseDown, which
 * asks the level controller for the swap.
 */
#include "play/OldButton.h"

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"

void OldButton::Update() {
    // Presses on world objects: the pointer's press point against this button's collider.
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* cam = engine::Camera::main();
    auto* col = GetComponent<engine::Collider2D>();
    if (!cam || !col || !col->isActiveAndEnabled()) return;
    // The collider lies in world space, so the pointer's screen position has to be converted
    // before the test.
    engine::Vec3 p = cam->ScreenToWorldPoint(engine::Vec3(engine::Input::mousePosition()));
    if (col->OverlapPoint(p)) OnMouseDown();
}

void OldButton::OnMouseDown() {
    // The object's name selects the action: a press on an object not named "Change" does nothing.
    if (name() != "Change" || GamePlay::GameStatus() != GameState::Playing) return;
    if (mainscript* ms = mainscript::Instance.get()) ms->ChangeBoost();
}
