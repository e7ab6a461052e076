// A bee of the combos. Each shot that pops a cluster calls one onto the field: it swoops in from
// a side of the screen to a free seat of "Spiders", between the field and the pots. Bubbles that
// fall out of the field bounce off seated bees; each hit knocks the bee back, buzzes, lights the
// bubble up a grade and is counted for the pot that catches the bubble. A bee called when six are
// seated upgrades a seated one to stage 2 instead (its hits multiply what the pot pays). When the
// combo breaks, bees fly off to the left and back to their pool.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "shared/ProcessState.h"

namespace engine {
class Sprite;
struct Collision2D;
}  // namespace engine

class Bug : public engine::Component {
public:
    /// The names of the bee's two animations, by stage.
    enum class BeeStatue { Anim_bee = 0, Anim_bee_x2 = 1 };

    /// The seats, "Spiders": one child per seat.
    engine::Ref<engine::Object> spiders;
    /// The bee's picture per colour.
    std::vector<std::shared_ptr<engine::Sprite>> textures;
    /// 0 when called, 1 once upgraded.
    int color = 0;
    /// Points per hit when bee hits score at once (the old score show).
    int score = 25;
    engine::WaitForEndOfFrame delay;
    /// The pool folder the bee goes back to (set by who takes it from the pool).
    engine::Ref<engine::Object> poolParent;
    bool UpdateStage = false;
    engine::WaitForSeconds delay_03f{0.3f};
    /// The squash of a knock-back (height, width) and its way back.
    engine::AnimationCurve curveScale = engine::AnimationCurve::EaseInOut(0, 1.0f, 1, 0.8f);
    engine::AnimationCurve curveScaleReverse = engine::AnimationCurve::EaseInOut(0, 0.8f, 1, 1.0f);
    engine::AnimationCurve curveScaleX = engine::AnimationCurve::EaseInOut(0, 1.0f, 1, 1.2f);
    engine::AnimationCurve curveScaleReverseX = engine::AnimationCurve::EaseInOut(0, 1.2f, 1, 1.0f);

    int BugStage() const { return mBugStage; }
    /// Below 2 the bee plays "Anim_bee"; from 2 on "Anim_bee_x2" with the sparkles of "Vfx_bee_over".
    void BugStage(int stage);

    /// A bee just taken from the pool and placed: stage 1, colour 0, flying to a free seat.
    void mStart();
    /// Colour `i` and its picture; the first colour above 0 also makes it a stage-2 bee.
    void ChangeColor(int i);
    /// Stage 2 once, keeping the colour.
    void ChangeStage();
    /// Leaves the field: off its seat, a little to the right, then away to the left and back into
    /// its pool 2.2 s later.
    void MoveOut();

    /// A falling bubble struck the bee.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    /// The seated bees: the bee on each seat of "Spiders" that holds one (flying in counts).
    static std::vector<Bug*> SeatedBugs();
    /// The seat the bee sits on (or flies to), none while it is not seated.
    engine::Object* Seat() const;
    bool flying() const { return flying_; }

    /// The bees' own random numbers (seats, flights, which bee leaves or is upgraded): they do not
    /// move the level's draws, such as the colours of the next bubbles. Each level starts them
    /// afresh. An int in [min, max), a float in [min, max].
    static int Range(int min, int max);
    static float Range(float min, float max);
    static void ResetRandom() { random_.seed(kSeed); }
    static inline const bool kRegistered = ProcessState::Register("Bug", &Bug::ResetRandom, &Bug::ResetRandom);

private:
    engine::Routine FlyIn(engine::Ref<engine::Object> seat);
    engine::Routine KnockBack(engine::Vec3 from);
    engine::Routine BugSoundCount();
    engine::Routine Leave();
    void PlayStageAnimation();

    static constexpr unsigned kSeed = 20141;
    static inline std::mt19937 random_{kSeed};
    int mBugStage = 1;
    bool flying_ = false;
    engine::RoutineHandle motion_;
};
