// Keeps a HUD piece on a world object that moves or hides on its own: each frame the piece takes
// the object's place and, when asked, its children show only while the object shows. The boost
// buttons' counts ride their badges this way, and the target icon its place in the HUD.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"

class HudFollow : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    bool showWithTarget = false;

    void LateUpdate() override;
};
