#include "field/bouncer.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "field/FieldPhysics.h"
#include "field/GameLayers.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "field/creatorBall.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"

using engine::Vec3;

namespace {
// The field's bubbles are hidden below this line of our layout (the lowest line a field bubble can
// reach in play) and grow back once they have risen half a unit above it.
float HiddenBelow(const bouncer& b) { return b.gameOverBorder; }
}  // namespace

void bouncer::Awake() {
    RegisterMethod("newBall", [this] { newBall(); });
}

void bouncer::Start() {
    if (mainscript* ms = mainscript::Instance.get()) {
        isPaused = ms->isPaused;
        gameOverBorder = ms->gameOverBorder;
    }
    targetPrepare = transform()->position();
    // Launcher bubbles sit below the field and must stay visible (and hittable).
    bool launcher = gameObject()->layer() == GameLayers::Launcher;
    if (!launcher && GamePlay::GameStatus() != GameState::Win && transform()->position().y < HiddenBelow(*this))
        transform()->SetLocalScale({0, 0, 0});
    else
        IsRecoverScale = true;
}

void bouncer::Update() {
    RecoverScale();
    CheckOurSelf();
}

void bouncer::BeginMove(Vec3 target) {
    tempPosition = transform()->position();
    targetPrepare = target;
    startBounce = true;
    startTime = engine::Time::time();
}

void bouncer::bounceToCatapult(Vec3 point) {
    Vec3 target{point.x, point.y, transform()->position().z};
    BeginMove(target);
    float seconds = GamePlay::GameStatus() == GameState::Win ? 0.1f : 0.3f;
    engine::Ref<bouncer> self = this;
    engine::Tween::Move(transform(), target, seconds).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (self) self->newBall();
    });
}

void bouncer::newBall() {
    if (auto* b = GetComponent<ball>()) b->newBall = true;
    Grid::waitForAnim = false;
}

void bouncer::bounceTo(Vec3 point) {
    engine::Log::Info("bouncer:bounceTo()");
    Vec3 target{point.x, point.y, transform()->position().z};
    BeginMove(target);
    GameState s = GamePlay::GameStatus();
    if (s == GameState::Playing) engine::Tween::Move(transform(), target, 0.3f).SetEase(engine::Ease::Linear);
    else if (s == GameState::Win) engine::Tween::Move(transform(), target, 0.00001f).SetEase(engine::Ease::Linear);
}

void bouncer::dropDown() {
    engine::Log::Info("bouncer:dropDown()");
    Vec3 pos = transform()->position();
    Vec3 probe{pos.x - offset, pos.y, pos.z};
    for (engine::Object* cell : FieldPhysics::OverlapCircleAll(pos, 0.5f, GameLayers::Mask(GameLayers::Mesh))) {
        Vec3 cp = cell->transform()->position();
        if (Vec3::Distance(cp, probe) > 0.9f || !(cp.y + 0.1f < pos.y)) continue;
        Grid* g = cell->GetComponent<Grid>();
        float cellOffset = g ? g->offset : 0;
        bounceTo(cellOffset > 0 ? Vec3(pos.x + cellOffset, cp.y, pos.z) : Vec3(cp.x, cp.y, pos.z));
        return;
    }
}

void bouncer::checkNextNearestColor(std::vector<engine::Ref<engine::Object>>& b, int counter) {
    if (auto* me = GetComponent<ball>()) me->checkNextNearestColor(b, counter);
}

void bouncer::RecoverScale() {
    if (IsRecoverScale || GamePlay::GameStatus() == GameState::Win) return;
    if (transform()->position().y > HiddenBelow(*this) + 0.5f) {
        IsRecoverScale = true;
        engine::Tween::Scale(transform(), 1, 0.1f);
    }
}

void bouncer::CheckOurSelf() {
    mTime += engine::Time::deltaTime();
    if (mTime <= MaxTime) return;
    mTime = 0;
    creatorBall* cb = creatorBall::Instance;
    Vec3 cups = cb ? cb->GetCupsPosting() : Vec3{};
    bool cupsKnown = !(cups == Vec3{});  // a scene without pots removes nothing by height
    Vec3 pos = transform()->position();
    if ((cupsKnown && pos.y < cups.y) || pos.x > 1000) engine::Destroy(gameObject());
}
