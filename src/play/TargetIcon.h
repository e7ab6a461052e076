// The target icon: the picture of what the level asks for (the top stars, the centre bubble or a
// cleared field), chosen by the level's mode when it starts; on the map, by the selected level's
// target. The picture is shown at its own size, the centre bubble at 0.28 of it.
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/sprite.h"

class TargetIcon : public engine::Component {
public:
    /// Index 0 the Vertical target, 1 the Rounded target (the centre bubble), 2 the CleanAllBall one.
    std::vector<std::shared_ptr<engine::Sprite>> targets;
    void Start() override;

private:
    void Show(int index);
};
