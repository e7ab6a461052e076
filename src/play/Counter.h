// A HUD text that follows a value of the level, chosen by its object's name: "Moves" (the moves
// left, red with an alert when few are left), "Score" or "Scores" (the score, rolling up),
// "Level", "Lifes", "Gems", "Target" (the target progress of the level's mode) and the boost
// stocks "5BallsBoost", "ColorBallBoost", "FireBallBoost" (which also keep their button's look).
// Every counter polls each frame and rewrites its text only when the value changed; the moves,
// score, level, lives and gems are kept by the hub (mFunctionManager).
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

    // The boost stock last written; -1 makes the first frame write.
    int m5BallsBoost = -1, mColorBallBoost = -1, mFireBallBoost = -1;
    // The stock read this frame.
    int Eamp5BallsBoost = 0, EampColorBallBoost = 0, EampFireBallBoost = 0;
    // The target values last written.
    int LastVertical = 0, LastRounded = 0, LastAnimals = 0, LastAnimals2 = 0;

private:
    void UpdateTarget();
    void UpdateBoosts();

    engine::Ref<engine::Text> label;
    std::string mName;
};
