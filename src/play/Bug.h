// A bee of the combos. Bees live in the object pools; each keeps its colour and its stage (a bee
// of colour 1 is a stage-2 bee), and one sent away when the combo breaks goes back to its pool.
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Sprite;
}

class Bug : public engine::Component {
public:
    /// The names of the bee's two animations, by stage.
    enum class BeeStatue { Anim_bee = 0, Anim_bee_x2 = 1 };

    engine::Ref<engine::Object> spiders;
    std::vector<std::shared_ptr<engine::Sprite>> textures;
    int color = 0;
    int score = 25;
    /// The pool folder the bee goes back to.
    engine::Ref<engine::Object> poolParent;
    bool UpdateStage = false;

    int BugStage() const { return mBugStage; }
    void BugStage(int stage) { mBugStage = stage; }

    /// A bee just taken from the pool and placed: stage 1, colour 0.
    void mStart();
    /// Colour `i`; the first colour above 0 also makes it a stage-2 bee.
    void ChangeColor(int i);
    void ChangeStage();
    /// Leaves the field: detached from its seat and back in its pool.
    void MoveOut();

private:
    int mBugStage = 1;
};
