/*
 * Copies the target's x and y but keeps the piece's own z; without a target, the piece and its
 * children stay as they were.
 */
#include "play/HudFollow.h"

#include "engine/object.h"
#include "engine/transform.h"

void HudFollow::LateUpdate() {
    if (!target) return;
    const engine::Vec3 at = target->transform()->position();
    transform()->SetPosition({at.x, at.y, transform()->position().z});
    if (!showWithTarget) return;
    const bool shown = target->activeInHierarchy();
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->activeSelf() != shown) child->gameObject()->SetActive(shown);
}
