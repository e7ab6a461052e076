/*
 * Runs a bee's life from pool to seat and back. mStart resets it, picks a free child of the
 * spiders object and starts FlyIn; a ball's hit plays effects, scores and starts KnockBack;
 * MoveOut frees the seat and Leave flies the bee off and recycles it. These three routines share
 * motion_, which is stopped before a hit or a departure replaces it, so two never write the
 * position at once. Occupancy is read from the hierarchy: a seat with a child is taken.
 */
#include "play/Bug.h"

#include <string>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics2d.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "play/BugScore.h"
#include "play/EffectManger.h"
#include "play/GamePoolManager.h"
#include "play/SoundBase.h"
#include "play/mainscript.h"
#include "shared/SceneNames.h"

using engine::Object;
using engine::Vec3;

namespace {

/// Speed of each half of a knock-back (1 / 25 s).
constexpr float kKnockSpeed = 25;

// A trigger collider still overlaps but no longer bounces balls.
void SetSolid(Object* bee, bool solid) {
    if (auto* c = bee->GetComponent<engine::CircleCollider2D>()) c->SetTrigger(!solid);
}

}  // namespace

// The upper bound is excluded, so a container's size can be passed as max: with 3 seats the result
// is 0, 1 or 2. An empty range gives min, which also keeps the distribution's bounds in order.
int Bug::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(random_);
}

float Bug::Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(random_);
}

// Looks at the first child of each seat. Bees still flying in are listed too, because FlyIn
// parents them to the seat before they arrive.
std::vector<Bug*> Bug::SeatedBugs() {
    std::vector<Bug*> bees;
    Object* spiders = engine::Find(scene_names::kSpiders);
    if (!spiders) return bees;
    for (engine::Transform* seat : spiders->transform()->children())
        if (seat->childCount() > 0)
            if (Bug* bee = seat->GetChild(0)->gameObject()->GetComponent<Bug>()) bees.push_back(bee);
    return bees;
}

// The grandparent's name decides, so a bee that has left, or sits under some other parent, gets
// null.
Object* Bug::Seat() const {
    Object* seat = gameObject()->parent();
    Object* holder = seat ? seat->parent() : nullptr;
    return holder && holder->name() == scene_names::kSpiders ? seat : nullptr;
}

// Stage 2 and above also start the upgrade particles; a lower stage does not stop them, which is
// why mStart does so itself.
void Bug::BugStage(int stage) {
    mBugStage = stage;
    PlayStageAnimation();
    if (stage < 2) return;
    if (Object* over = gameObject()->Find("Vfx_bee_over"))
        for (auto* ps : over->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play();
}

void Bug::PlayStageAnimation() {
    Object* look = gameObject()->Find("bee");
    auto* bee = look ? look->GetComponent<engine::Armature>() : nullptr;
    if (bee) bee->Play(mBugStage < 2 ? "Anim_bee" : "Anim_bee_x2");
}

void Bug::mStart() {
    spiders = engine::Find(scene_names::kSpiders);
    if (Object* look = gameObject()->Find("bee"))
        if (auto* bee = look->GetComponent<engine::Armature>()) bee->Play("Anim_bee");
    // Every call starts a bee afresh, also one that was upgraded before it left.
    if (Object* over = gameObject()->Find("Vfx_bee_over"))
        for (auto* ps : over->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop();
    color = -1;
    ChangeColor(0);
    // Must be cleared for a reused bee, or ChangeColor would never upgrade it again.
    // ChangeColor(0) above does not set it, as only colours over 0 upgrade.
    UpdateStage = false;
    BugStage(1);
    transform()->SetLocalScale(Vec3::One());
    std::vector<Object*> free;
    if (spiders)
        for (engine::Transform* seat : spiders->transform()->children())
            if (seat->childCount() == 0) free.push_back(seat->gameObject());
    if (free.empty()) {
        // No seat left (the caller keeps to six bees, so this needs fewer seats than that).
        if (GamePoolManager* pools = GamePoolManager::Instance()) pools->Recycle(gameObject(), poolParent.get());
        return;
    }
    Object* seat = free[static_cast<size_t>(Range(0, static_cast<int>(free.size())))];
    motion_ = StartCoroutine(FlyIn(seat));
}

// An index outside textures keeps the old picture, yet is still stored and, when positive, still
// upgrades. The upgrade happens once per life; later colours change just the picture and the score
// factor.
void Bug::ChangeColor(int i) {
    color = i;
    if (i >= 0 && i < static_cast<int>(textures.size()))
        if (auto* look = GetComponent<engine::SpriteRenderer>()) look->sprite = textures[static_cast<size_t>(i)];
    if (i > 0 && !UpdateStage) ChangeStage();
}

void Bug::ChangeStage() {
    if (UpdateStage) return;
    UpdateStage = true;
    BugStage(2);
}

engine::Routine Bug::FlyIn(engine::Ref<Object> seat) {
    flying_ = true;
    SetSolid(gameObject(), false);
    // Taking the seat before the first wait keeps another bee from choosing it during the flight.
    // The world position is kept, so the height read next is relative to the seat.
    transform()->SetParent(seat->transform(), true);
    const Vec3 start = transform()->localPosition();
    // The draw is 0 to 9, so six of ten bees come from the right.
    const float x0 = Range(0, 10) <= 5 ? 10.0f : -10.0f;
    const float y0 = start.y;
    transform()->SetLocalPosition({x0, y0, start.z});
    const engine::AnimationCurve across = engine::AnimationCurve::EaseInOut(0, x0, 1, 0);
    engine::AnimationCurve down = engine::AnimationCurve::EaseInOut(0, y0, 1, 0);
    // With y0 = 5 the height goes 5, 2, 3, 2 and ends at 0: a dip, a small rise and a second dip
    // before landing. Smoothing the tangents rounds the corners.
    for (auto [t, v] : {std::pair{0.1f, y0 - 3}, std::pair{0.5f, y0 - 2}, std::pair{0.8f, y0 - 3}})
        down.SmoothTangents(down.AddKey(t, v));
    // Speed is flights per second, so the way in takes between 1.25 and about 1.67 s.
    const float speed = Range(0.6f, 0.8f);
    const float startTime = engine::Time::time();
    while (true) {
        const float d = (engine::Time::time() - startTime) * speed;
        if (d >= 1) break;
        transform()->SetLocalPosition({across.Evaluate(d), down.Evaluate(d), 0});
        co_await delay;
    }
    // The loop ends without drawing d = 1, so the bee is put exactly on its seat here, and only
    // then becomes solid.
    transform()->SetLocalPosition({});
    SetSolid(gameObject(), true);
    flying_ = false;
}

void Bug::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Object* other = collision.gameObject;
    if (!other || other->name().find("ball") == std::string::npos) return;
    EffectManger::Instance().SetBallEffect(other);
    StartCoroutine(BugSoundCount());
    mainscript* ms = mainscript::Instance.get();
    if (ms && ms->bugSounds <= 4) SoundBase::PlayOnce(&SoundBase::bug);
    ball* b = other->GetComponent<ball>();
    if (b) b->HitBug1(b->HitBug1() + 1);
    // The hit was counted just above, so a ball's first hit has factor 1. In the popup branch, a
    // second hit on a bee of colour 1 gives 2 * score * 2.
    if (!MGameSwitch::UseOldScoreShow) BugScore::AddBallScore(other->name(), BugStage());
    else if (ms && b) ms->PopupScore(b->HitBug1() * score * (color + 1), transform()->position());
    if (flying_) return;  // still on its way in: the seat is where it goes
    StopCoroutine(motion_);
    motion_ = StartCoroutine(KnockBack(other->transform()->position()));
}

// Pushes the bee 0.5 away from the ball and back, 0.04 s each way, while the curves squash it. It
// starts from wherever the bee is, so a hit during an earlier knock-back does not make it jump.
engine::Routine Bug::KnockBack(Vec3 from) {
    Vec3 direction = transform()->position() - from;
    direction.z = 0;
    direction = direction.Normalized();  // none when they sit on one point
    const Vec3 start = transform()->localPosition();
    const Vec3 end = start + direction * 0.5f;
    float startTime = engine::Time::time();
    float d = 0;
    while (d < 1) {
        // Clamping to 1 makes the last step land exactly on the end point, however long the frame
        // was.
        d = std::min(1.0f, (engine::Time::time() - startTime) * kKnockSpeed);
        transform()->SetLocalPosition(Vec3::Lerp(start, end, d));
        transform()->SetLocalScale({curveScaleX.Evaluate(d), curveScale.Evaluate(d), 1});
        co_await delay;
    }
    const Vec3 reached = transform()->localPosition();
    startTime = engine::Time::time();
    d = 0;
    while (d < 1) {
        d = std::min(1.0f, (engine::Time::time() - startTime) * kKnockSpeed);
        // The way back aims at the seat's origin and not at start, so repeated hits cannot shift
        // the bee off its seat.
        transform()->SetLocalPosition(Vec3::Lerp(reached, {}, d));
        transform()->SetLocalScale({curveScaleReverseX.Evaluate(d), curveScaleReverse.Evaluate(d), 1});
        co_await delay;
    }
}

// The count lives in mainscript, so the limit on hit sounds covers all bees together. It is not
// kept in motion_, so a new knock-back does not cut it off before the count goes down again; the
// handle covers a level that ends during the wait.
engine::Routine Bug::BugSoundCount() {
    engine::Ref<mainscript> ms = mainscript::Instance;
    if (ms) ++ms->bugSounds;
    co_await delay_03f;
    if (ms) --ms->bugSounds;
}

void Bug::MoveOut() {
    // Whatever moved the bee on its seat stops; it is no longer seated.
    StopCoroutine(motion_);
    flying_ = false;
    // Detaching frees the seat at once, before the bee is out of sight. The scale is reset because
    // a stopped knock-back may have left it squashed.
    transform()->SetParent(nullptr, true);
    transform()->SetLocalScale(Vec3::One());
    motion_ = StartCoroutine(Leave());
}

engine::Routine Bug::Leave() {
    const Vec3 at = transform()->position();
    engine::Tween::Move(transform(), at + Vec3{0.2f, 0, 0}, 0.2f);
    // The waits match the tweens' durations, so each step begins when the previous motion is over;
    // changing one means changing both.
    co_await engine::WaitForSeconds(0.2f);
    const Vec3 now = transform()->position();
    // The ranges meet at 2.1, so the path does not descend: from y = 3 it passes 4 to 5.1 and ends
    // at 5.1 to 6.5.
    const float u1 = Range(1.0f, 2.1f), u2 = Range(2.1f, 3.5f);
    engine::Tween::Path(transform(), {now, {-5, now.y + u1, 0}, {-10, now.y + u2, 0}}, 2, engine::PathType::Linear, 10)
        .SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds(2);
    if (GamePoolManager* pools = GamePoolManager::Instance()) pools->Recycle(gameObject(), poolParent.get());
}
