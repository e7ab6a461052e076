// A HUD text that follows a value of the level, chosen by its object's name: "Moves" shows the
// moves left, "Score" (or "Scores") the level's score. It rewrites its text only when the value
// changed. The other counters of the HUD and the rolling score come with the HUD itself.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Text;
}

class Counter : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Text> label;
    std::string mName;
    int shown = -1;
};
