// A praise picture: each time it is shown it picks one of its pictures at random, at its own
// size, and hides again 2 s later.
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class Sprite;
}

class Perfect : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> images;

    void OnEnable() override;

private:
    engine::Routine HideLater();
};
