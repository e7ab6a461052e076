/*
 * Jumps to the start scale on every enable, then tweens back.
 */
#include "progress/UpdateScale.h"

#include "engine/object.h"
#include "engine/tween.h"

void UpdateScale::OnEnable() {
    transform()->SetLocalScale(FristScale);
    engine::Tween::Scale(transform(), DefaultScale, UpdateTime);
}
