#include "field/ball.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/physics2d.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/time.h"
#include "field/AddElement.h"
#include "field/Arithmetic.h"
#include "field/BallString.h"
#include "field/CheckFallBall.h"
#include "field/CheckMeshMove.h"
#include "field/CleanBallData.h"
#include "field/ClusterSearch.h"
#include "field/ColorBallScript.h"
#include "field/CreatSpine.h"
#include "field/BallLookup.h"
#include "field/FieldPhysics.h"
#include "field/GameBallPositionData.h"
#include "field/GameLayers.h"
#include "field/GameProperties.h"
#include "field/GameTopStarManager.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/LockLevelRounded.h"
#include "field/MGameSwitch.h"
#include "field/bouncer.h"
#include "field/creatorBall.h"
#include "play/AudioManager.h"
#include "play/BoostMaskContral.h"
#include "play/GamePoolManager.h"
#include "play/DrawLine.h"
#include "play/GamePlay.h"
#include "play/GameShowCombo.h"
#include "play/PeopleContranl.h"
#include "play/GamePoolManager.h"
#include "play/ShotBallBGAnimation.h"
#include "play/SoundBase.h"
#include "play/SpineAnimationManager.h"
#include "play/ThreadManager.h"
#include "play/mainscript.h"
#include "progress/GameScreenFit.h"
#include "progress/InitScript.h"
#include "progress/mFunctionManager.h"
#include "rewards/GameTypeCollect.h"
#include "services/MUmengManage.h"
#include "shared/SceneNames.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

float Now() { return engine::Time::time(); }
constexpr float kMaxCellSearchRadius = 50.0f;  // more than the whole field
// Far longer than any real flight (a shot crosses the field in well under a second): a shot
// still flying then has escaped the field and is settled so that the turn ends.
constexpr float kMaxFlightSeconds = 6.0f;
// The burst of a popped bubble and how long it stays.
constexpr const char* kBurstPath = "Particles/Vfx_Boom";
constexpr float kBurstSeconds = 2.0f;

bool Contains(const std::vector<engine::Ref<Object>>& list, const Object* o) {
    for (auto& r : list)
        if (r.get() == o) return true;
    return false;
}

/// `list` without its repeats, each object at its first place.
std::vector<Object*> FirstOfEach(const std::vector<Object*>& list) {
    std::unordered_set<const Object*> seen;
    std::vector<Object*> out;
    for (Object* o : list)
        if (seen.insert(o).second) out.push_back(o);
    return out;
}

/// The registered cells that have a grid, in the registry's order, as a strike's line walks them:
/// made again whenever the registry changes. A cell or grid that ends meanwhile is passed over,
/// as the registry's handles then give none.
struct LineCells {
    struct Entry {
        const engine::LifeToken* cellLife;
        const engine::LifeToken* gridLife;
        const engine::Transform* cell;
        Grid* grid;
    };
    bool made = false;
    uint64_t registryAt = 0;
    std::vector<Entry> entries;
    std::vector<std::shared_ptr<engine::LifeToken>> lives;  // held so that the entries can read them

    const std::vector<Entry>& Current() {
        if (made && GameBallPositionData::Changes() == registryAt) return entries;
        GameBallPositionData& cells = GameBallPositionData::Instance();
        const auto& all = cells.cells();
        entries.clear();
        lives.clear();
        for (size_t i = 0; i < all.size(); ++i) {
            Object* cell = all[i].get();
            Grid* g = cell ? cells.GetMeshGridAt(i) : nullptr;
            if (!g) continue;  // none now is none until the registry changes
            lives.push_back(cell->life());
            lives.push_back(g->life());
            entries.push_back({cell->life().get(), g->life().get(), cell->transform(), g});
        }
        made = true;
        registryAt = GameBallPositionData::Changes();
        return entries;
    }
};
LineCells g_lineCells;

bool NameHas(const Object* o, const char* part) { return o->name().find(part) != std::string::npos; }
bool NameStarts(const Object* o, const char* prefix) { return o->name().rfind(prefix, 0) == 0; }

creatorBall* Creator() { return creatorBall::Instance; }

/// The objects whose colliders on `mask` overlap the circle, as the physics query gives them:
/// from the field's bubble lookup where it can answer.
std::vector<Object*> Overlapping(Vec2 centre, float radius, uint32_t mask) {
    creatorBall* cb = Creator();
    return FieldPhysics::OverlapCircleAll(centre, radius, mask, cb ? &cb->NearBalls() : nullptr);
}

/// The drawing order of the bubble's sprite and of its face "chi": set to `order`, or raised by
/// `raise`, wherever they have a sprite renderer.
void DrawOrder(Object* bubble, int order, int faceOrder, int raise = 0) {
    engine::SpriteRenderer* face = nullptr;
    if (Object* chi = bubble->Find(scene_names::kBallFace)) face = chi->GetComponent<engine::SpriteRenderer>();
    for (auto [r, value] : {std::pair{bubble->GetComponent<engine::SpriteRenderer>(), order}, std::pair{face, faceOrder}})
        if (r) r->sortingOrder = raise ? r->sortingOrder + raise : value;
}

}  // namespace

mainscript* ball::GetMainCamera_Mainscript() {
    if (!mMainScript) mMainScript = mainscript::GetMainCamer_mainscripts();
    return mMainScript.get();
}

engine::Rigidbody2D* ball::GetmThisGameobjectRigidbody2D() { return GetComponent<engine::Rigidbody2D>(); }
engine::CircleCollider2D* ball::circle() const { return GetComponent<engine::CircleCollider2D>(); }
engine::BoxCollider2D* ball::box() const { return GetComponent<engine::BoxCollider2D>(); }

void ball::Awake() {
    // Room for a full neighbour list, made with the bubble rather than in the landing frame that
    // first fills it.
    nearBalls.reserve(8);
    // Reached by name: delayed calls, and the animations of the bubble templates.
    RegisterMethod("CanceltouchedSide", [this] { CanceltouchedSide(); });
    RegisterMethod("StartFall", [this] { StartFall(); });
    RegisterMethod("growUpDelayed", [this] { growUpDelayed(); });
    RegisterMethod("growUpPlaySound", [this] { growUpPlaySound(); });
    RegisterMethod("playPop", [this] { playPop(); });
    RegisterMethod("ShowFirework", [this] { ShowFirework(); });
    RegisterMethod("changeNearestColor", [this] { changeNearestColor(); });
    RegisterMethod("DelayPlayChiAnimation", [this] { DelayPlayChiAnimation(); });
    if (!MGameSwitch::OpenBallChiAnimation) return;
    float delay;
    // Consecutive bubbles alternate between a short and a long blink delay.
    if (mFunctionManager::Ball_chi_OddNumber) {
        delay = engine::Random::Range(0.0f, 0.5f);
        mFunctionManager::Ball_chi_OddNumber = false;
    } else {
        delay = engine::Random::Range(0.5f, 1.0f);
        mFunctionManager::Ball_chi_OddNumber = true;
    }
    blinkDelay = delay;
    Invoke("DelayPlayChiAnimation", delay);
}

void ball::DelayPlayChiAnimation() {
    if (Object* chi = gameObject()->Find(scene_names::kBallFace))
        if (auto* blink = chi->GetComponent<engine::Animation>()) blink->Play("Ball_chi_ani");
}

void ball::Start() {
    meshPos = {-1000, -1000, -10};
    dropTarget = transform()->position();
    Meshes = engine::Find(scene_names::kBalls);
    if (mainscript* ms = GetMainCamera_Mainscript()) {
        bottomBorder = ms->bottomBorder;
        topBorder = ms->topBorder;
        leftBorder = ms->leftBorder;
        rightBorder = ms->rightBorder;
        gameOverBorder = ms->gameOverBorder;
        gameOver = ms->gameOver;
        isPaused = ms->isPaused;
        dropedDown = ms->dropingDown;
    }
}

Vec2 ball::ControlSpeed(Vec2 v) {
    float s = v.Length();
    if (s > 20) v = v / (s / 20);
    else if (s < 15 && s != 0) v = v / (s / 15);
    if (v.y > 0 && v.y < 1.5f) v.y = 1.7f;
    return v;
}

void ball::FixedUpdate() {
    mainscript* ms = GetMainCamera_Mainscript();
    if (ms && ms->gameOver) return;

    // Landed last step: hand over to the level controller.
    if (stopedBall) {
        stopedBall = false;
        if (newBall) {
            newBall = false;
            gameObject()->SetLayer(GameLayers::Ball);
            if (ms) ms->checkBall = gameObject();
            SetEnabled(false);
        }
    }

    if (engine::Input::GetMouseButtonUp(0) && ms && !MGameSwitch::IsBanGameingClickShot()) {
        Grid* cat = ms->GetBoxCatapult_Grid();
        if (cat && cat->Busy() == gameObject()) {
            ThreadManager::UpdateCountDownTime();
            BallShot();
        }
    }

    Vec3 pos = transform()->position();
    if (setTarget) {
        if (!(pos == target)) {
            engine::Rigidbody2D* body = GetmThisGameobjectRigidbody2D();
            if (!isPaused && body && ms && ms->dropDownTime < Now()) body->SetVelocity(ControlSpeed(body->velocity()));
        }
        triggerEnter();
    }

    pos = transform()->position();
    bool overdue = setTarget && launched && newBall && Now() - startTime > kMaxFlightSeconds;
    if (overdue && !fireBall) {
        // Into the nearest free cell, or popped when there is none.
        StopBall(true, nullptr);
        return;
    }
    if ((overdue || pos.y <= -10 || pos.y >= GameScreenFit::GetFireballshotLimit()) && fireBall && !destroyed) {
        if (ms) ms->CheckFreeChicken();
        launched = false;
        setTarget = false;
        DestroySingle(gameObject());
        if (ms) ms->checkBall = gameObject();
        if (creatorBall* cb = Creator()) cb->IsStopBall = true;
    }

    AutoFlyTargetBallPos();
}

void ball::LateUpdate() {
    AutoFlyTargetBallPos();
    CountPosition();
}

bool ball::CheckIsCouldShot() {
    mainscript* ms = GetMainCamera_Mainscript();
    if (CheckMeshMove::GetMeshMovestatue()) return false;
    if (ms && ms->DestoryCoring()) {
        engine::Log::Info("2");
        return false;
    }
    if (!MGameSwitch::GetGameLogicActiveStatue()) {
        engine::Log::Info("3");
        return false;
    }
    if (MGameSwitch::CloseLineOnAngle()) {
        engine::Log::Info("5");
        return false;
    }
    return true;
}

void ball::BallShot() {
    mainscript* ms = GetMainCamera_Mainscript();
    creatorBall* cb = Creator();
    if (!ms || LevelData::LimitAmount() < 1) return;
    if (ms->GetRoundModeWinBanClick()) return;
    if (!CheckIsCouldShot()) return;
    if (cb && !cb->GetCoundShot()) return;
    if (launched || setTarget || ms->newBall2 || !newBall) return;
    if (ms->gameOver) return;
    GameState st = GamePlay::GameStatus();
    if (st != GameState::Playing && st != GameState::WaitForTarget2) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    Vec3 touch = cam->ScreenToWorldPoint(Vec3(engine::Input::mousePosition()));
    touch.z = 0;
    if (!(touch.y > -2.5f)) return;
    if (mainscript::StopControl) return;

    launched = true;
    if (ShotBallBGAnimation* bg = ShotBallBGAnimation::GetShotBallBG()) bg->CloseBallBGAnimation();
    if (fireBall) AudioManager::GetAudio().PlaySound(AudioEnum::FireBubble);
    else if (CompareTag(BallString::BallTagString)) AudioManager::GetAudio().PlaySound(AudioEnum::rainbowExplode);
    else AudioManager::GetAudio().PlayByName("shootbubble", nullptr, 0.5f, 1.3f, false);

    Vec3 pos = transform()->position();
    worldPos = touch;
    mTouchOffsetX = touch.x - pos.x;
    mTouchOffsetY = touch.y - pos.y;
    float angle = std::atan2(mTouchOffsetY, mTouchOffsetX);
    xOffset = std::cos(angle);
    yOffset = std::sin(angle);
    speed = {xOffset, yOffset};

    auto* col = circle();
    if (!fireBall && col) col->SetEnabled(true);
    target = {touch.x, touch.y, 0};
    setTarget = true;
    startTime = Now();
    dropTarget = pos;

    if (InitScript::Instance) InitScript::Instance->BoostActivated = false;
    ms->newBall = gameObject();
    ms->newBall2 = gameObject();
    mFunctionManager::GameEffectAdd();

    if (col) col->SetTrigger(false);
    if (auto* body = GetmThisGameobjectRigidbody2D()) {
        Vec3 d = target - dropTarget;
        body->AddForce(Vec2(d.x, d.y) * 100, engine::ForceMode2D::Impulse);
    }

    if (ms->GetBallIsBoost()) {
        MUmengManage::Instance().Use(fireBall ? "fireball" : "colorball", 1, 0);
        ms->GetBallIsBoost(false);
    } else {
        LevelData::LimitAmount(LevelData::LimitAmount() - 1);
    }

    if (Grid* second = ms->GetBoxSecond_Grid()) second->CouldCreatBall(true);
    if (cb) cb->BanShowLogic();
    if (DrawLine* line = DrawLine::GetDraswLine()) line->ResetNextBall();
    MGameSwitch::LeadManager::IsBanChangeBall(true);
    if (BoostMaskContral::GetBoostType() != BoostType::None) {
        ThisBallIsEffect = true;
        BoostMaskContral::GetBoostType(BoostType::None);
    }
    PeopleContranl::SettingPeopleStatue(PeopleStatue::Look2, true);
    GameBallPositionData::Instance().ShotBall = gameObject();
    if (!ThisBallIsEffect) DrawOrder(gameObject(), 30, 31);  // above the field
    if (cb) {
        cb->IsStopBall = false;
        cb->GetCoundShot(false);
    }
}

void ball::triggerEnter() {
    Vec3 pos = transform()->position();
    engine::Rigidbody2D* body = GetmThisGameobjectRigidbody2D();
    // The flight direction is the velocity's, not the side of the aim point: a shot aimed at a
    // point below the middle of the screen flies up all the same, and every shot sent back by
    // the Rounded top border flies down.
    Vec2 v = body ? body->velocity() : Vec2{target.x, target.y};
    if (pos.y <= bottomBorder && (target.y < 0 || v.y < 0)) {
        StartCoroutine(explode());
        StopBall(false, nullptr);
        EndTurnUnlanded();
        return;
    }
    if (fireBall && !touchedSide && body) {
        bool left = pos.x + EampOffect <= leftBorder && target.x < 0;
        bool right = pos.x - EampOffect >= rightBorder && target.x > 0;
        if (left || right) {
            Invoke("CanceltouchedSide", 0.1f);
            if (left) engine::Log::Info("trigger " + std::to_string(v.x) + "," + std::to_string(v.y));
            target = {-target.x, target.y, 0};
            v = {-v.x, v.y};
            body->SetVelocity(v);
        }
    }
    if (pos.y >= topBorder && v.y > 0 && LevelData::Mode() == ModeGame::Rounded && !touchedTop && body) {
        touchedTop = true;
        body->SetVelocity({v.x, -v.y});
    }
}

engine::Routine ball::MoveOnto(Vec3 to, float seconds) {
    Vec3 from = transform()->position();
    float t0 = Now();
    for (;;) {
        co_await engine::NextFrame();
        // Seated meanwhile: going on would drag the bubble off its cell, and its knock-back would
        // take that place for its home.
        if (seated_) break;
        float k = seconds > 0 ? (Now() - t0) / seconds : 1;
        transform()->SetPosition(Vec3::Lerp(from, to, k));
        if (k >= 1) break;
    }
}

Object* ball::LivePrediction() {
    // A prediction whose cell has filled up since it was made would seat the bubble on another.
    // A soap bubble gives way to a landing bubble: the aim may predict its cell.
    Object* cell = GameBallPositionData::Instance().GetmNextBall();
    if (!cell) return nullptr;
    Grid* g = GameBallPositionData::Instance().GetMeshGrid(cell);
    Object* in = g ? g->Busy() : nullptr;
    if (in && in != gameObject() && in->tag() != "soap") return nullptr;
    return cell;
}

void ball::AutoFlyTargetBallPos() {
    if (IsUse) return;
    Object* cell = LivePrediction();
    if (!cell) return;
    if (mFunctionManager::GetmGameEffecting() == mFunctionManager::GameEffectType::FireBall) return;
    Vec3 cp = cell->transform()->position();
    Vec3 pos = transform()->position();
    float d = Vec2::Distance(pos, cp);
    TargetDistance = d;
    if (d >= 2) return;
    if (cp.x < -50) {
        DelayUpdateRidus();
    } else if (d < 0.1f) {
        IsUse = true;
        transform()->SetPosition({cp.x, cp.y, pos.z});
        DelayUpdateRidus();
    } else if (d < 0.8f && !IsStartMove) {
        StartCoroutine(MoveOnto({cp.x, cp.y, pos.z}, 0.03f));
        IsStartMove = true;
    }
}

void ball::DelayUpdateRidus() {
    MGameSwitch::CloseLineOnAngle(false);
    if (auto* b = box()) b->SetSize({0.66f, 0.66f});
    if (auto* c = circle()) c->SetRadius(0.34f);
}

void ball::SetBoost(BoostType boostType) {
    engine::Log::Info("ball:SetBoost():" + EnumName(boostType));
    mFunctionManager::AddListBall(gameObject());
    LastTag = tag();
    gameObject()->SetTag(BallString::BallTagString);
    const bool fire = boostType == BoostType::FireBallBoost;
    if (!fire && boostType != BoostType::ColorBallBoost) return;
    const bool effects = MGameSwitch::GetChangeBallEffect();
    if (!effects) {
        size_t i = fire ? 1 : 0;
        if (auto* look = GetComponent<engine::SpriteRenderer>(); look && i < boosts.size()) look->sprite = boosts[i];
    }
    if (Object* fx = engine::Instantiate(fire ? "Particles/Fireball" : "Particles/Rainbow", transform())) {
        fx->transform()->SetLocalPosition({0, 0, -10});
        fx->transform()->SetLocalScale(Vec3::One());
        if (effects) {
            mFunctionManager::GetGameEffect(fx);
            mFunctionManager::GetmGameEffecting(fire ? mFunctionManager::GameEffectType::FireBall
                                                     : mFunctionManager::GameEffectType::ColorBall);
        }
    }
    if (fire) {
        if (auto* c = circle()) c->SetEnabled(false);
        fireBall = true;
        fireballArray.emplace_back(gameObject());
    }
    // The effect's drawing order follows the bubble's, whatever order the launcher gave it (the
    // fire's flame over the bubble too).
    if (effects) mFunctionManager::UpdateLayerGameEffect();
}

void ball::RecoverBoost() {
    for (engine::Transform* t : transform()->children()) {
        const std::string& n = t->gameObject()->name();
        if (n == "Fireball(Clone)" || n == "Rainbow(Clone)") engine::Destroy(t->gameObject());
    }
    if (Object* fx = mFunctionManager::GetGameEffect()) engine::Destroy(fx);
    mFunctionManager::GetGameEffect(nullptr);
    mFunctionManager::GetmGameEffecting(mFunctionManager::GameEffectType::None);
    // A fire ball taken back is a plain bubble again, not a free fire ball on its next shot (the
    // overlay's button may have cleared its flag already).
    auto self = [this](const engine::Ref<Object>& o) { return o.get() == gameObject(); };
    if (fireBall || std::any_of(fireballArray.begin(), fireballArray.end(), self)) {
        fireBall = false;
        if (auto* c = circle()) c->SetEnabled(true);
        std::erase_if(fireballArray, self);
    }
    if (!LastTag.empty()) gameObject()->SetTag(LastTag);
    if (mainscript* ms = GetMainCamera_Mainscript()) ms->GetBallIsBoost(false);
}

void ball::PushBallAFterWin() {
    engine::Log::Info("ball:PushBallAFterWin()");
    if (auto* b = box()) {
        b->SetOffset({0, 0});
        b->SetSize({0.5f, 0.5f});
    }
    setTarget = true;
    startTime = Now();
    target = {};
    StartCoroutine(DelayedFall(0.4f));
}

engine::Routine ball::DelayedFall(float delay) {
    co_await engine::WaitForSeconds(delay);
    StartFall();
}

void ball::CountPosition() {
    // A shot keeps the launcher layer until its hand-over, also when it settles in a cell as low
    // as the launcher: only a bubble still waiting in the launcher drops.
    if (gameObject()->layer() == GameLayers::Launcher && !launched && transform()->position().y < -4.15f) StartFall();
}

void ball::DestroySingle(Object* obj, float) {
    if (!obj) return;
    if (mainscript* ms = GetMainCamera_Mainscript()) ms->bounceCounter = 0;
    if (NameStarts(obj, "ball")) obj->SetLayer(GameLayers::Popped);
    ball* b = obj->GetComponent<ball>();
    if (b) b->StartCoroutine(b->explode());
    if (obj->CompareTag("light")) {
        SoundBase::PlayOnce(&SoundBase::spark);
        if (b) b->DestroyLine();
    }
    if (b) b->Destroyed(true);
    if (mainscript* ms = GetMainCamera_Mainscript()) ms->PopupScore(10, transform()->position());
}

engine::Routine ball::AllowLaunchBall() {
    co_await engine::WaitForSeconds(2);
    mainscript::StopControl = false;
}

// ---- Contact and snap -------------------------------------------------------------------------

void ball::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other) CollisionLogic(other->gameObject());
}

void ball::OnTriggerStay2D(engine::Collider2D* other) {
    if (!EampCollider2d && other) {
        EampCollider2d = true;
        CollisionLogic(other->gameObject());
    }
}

void ball::OnCollisionStay2D(const engine::Collision2D& c) {
    if (!EampCollider2d && c.gameObject) {
        EampCollider2d = true;
        CollisionLogic(c.gameObject);
    }
}

void ball::CollisionLogic(Object* other) {
    if (!other || other->destroying()) return;
    mainscript* ms = GetMainCamera_Mainscript();
    Grid* cat = ms ? ms->GetBoxCatapult_Grid() : nullptr;
    if (cat && cat->Busy() == other) return;
    if (!setTarget) return;
    if (NameHas(other, "ball") && !NameHas(gameObject(), "bug")) TouchBall(other);
    else if (NameStarts(other, "ball") && NameStarts(gameObject(), "bug")) BeeTouchesBall(other);
    else if (other->name() == scene_names::kTopBorder) TouchTopBorder();
}

void ball::TouchBall(Object* other) {
    mainscript* ms = GetMainCamera_Mainscript();
    bool rounded = LevelData::Mode() == ModeGame::Rounded;
    bool rainbow = gameObject()->Find("Rainbow(Clone)") != nullptr;
    if (mFunctionManager::GetmGameEffecting() != mFunctionManager::GameEffectType::ColorBall && !rainbow &&
        other->tag().find("soap") != std::string::npos) {
        // A soap bubble bursts under any shot but the colour ball's.
        if (ms) ms->PopupScore(40, other->transform()->position());
        GameTypeCollect::Instance().UpdateCollectType(GameTypeCollect::GameCollectType::soap, 1, true);
        engine::Destroy(other);
        return;
    }
    if (!fireBall) {
        if (Object* cell = LivePrediction()) {
            Vec3 cp = cell->transform()->position();
            Vec3 pos = transform()->position();
            if (!rounded && !IsHaveAutoGetTargetPos) {
                IsHaveAutoGetTargetPos = true;
                StartCoroutine(MoveOnto({cp.x, cp.y, pos.z}, 0.03f));
                return;
            }
            // Sent back by the Rounded top border too: the aim never predicts a cell for a path
            // that meets the top border, so a prediction still held is the cell the player was
            // shown, and a flight that strayed from it (off a side wall) lands there all the same.
            transform()->SetPosition({cp.x, cp.y, pos.z});
            landingCell_ = cell;
            if (cp.x <= -50) engine::Log::Error("this is bug");
            else if (GameShowCombo* combo = GameShowCombo::GetGameShowCombo()) combo->ShotBallPostion = cp;
            GameBallPositionData::Instance().SetmNextBall(nullptr);
        }
    }
    ball* ob = other->GetComponent<ball>();
    if (ob && ob->enabled()) return;
    if (other->CompareTag("black_hole") && GamePlay::GameStatus() == GameState::Playing) DestroySingle(gameObject());
    if (!fireBall) {
        StopBall(true, other);
        return;
    }
    FireBallTouches(other);
}

void ball::FireBallTouches(Object* other) {
    const std::string& t = other->tag();
    if (t.find("animal") != std::string::npos || t.find("empty") != std::string::npos ||
        t.find(BallString::BallTagString_centerball) != std::string::npos)
        return;
    --mFireBallLimit;
    if (mFireBallLimit >= 1) {
        if (AddElement::Instance().IsContainsEffect(other)) {
            AddElement::Instance().ElementEffect(other);
            if (mainscript* ms = GetMainCamera_Mainscript()) ms->StartCoroutine(ms->Overrid_destroyAloneBall(false, 0));
        } else {
            DestroySingle(other);
        }
    } else {
        StopBall(true, nullptr);
        StartCoroutine(DestroyCor(fireballArray));
    }
}

void ball::BeeTouchesBall(Object* other) {
    engine::Log::Error(other->name());
    if (other->tag() == tag()) engine::Destroy(other);
}

void ball::TouchTopBorder() {
    engine::Log::Debug(scene_names::kTopBorder);
    ModeGame mode = LevelData::Mode();
    if (mode == ModeGame::Rounded) {
        IsHitTopBorder = true;
        return;
    }
    engine::Log::Info(mode == ModeGame::CleanAllBall ? "ModeGame.CleanAllBall:" + std::to_string(findMesh)
                                                     : std::to_string(findMesh));
    if (findMesh) return;
    // At the top too the shot settles in the cell the aim predicted, not merely the nearest.
    if (!fireBall)
        if (Object* cell = LivePrediction()) {
            Vec3 cp = cell->transform()->position();
            transform()->SetPosition({cp.x, cp.y, transform()->position().z});
            landingCell_ = cell;
            GameBallPositionData::Instance().SetmNextBall(nullptr);
        }
    StopBall(true, nullptr);
    if (fireBall) {
        if (mode != ModeGame::CleanAllBall) engine::Log::Error("destorFireball");
        StartCoroutine(DestroyCor(fireballArray));
    }
}

void ball::StopBall(bool pulltoMesh, Object* otherBall) {
    launched = true;
    mainscript::lastBall = transform()->position();
    if (creatorBall* cb = Creator()) cb->EnableGridColliders();
    target = {};
    setTarget = false;
    if (auto* body = GetmThisGameobjectRigidbody2D()) body->SetVelocity({0, 0});
    findMesh = true;
    if (auto* b = box()) {
        b->SetOffset({0, 0});
        b->SetSize({0.5f, 0.5f});
    }
    if (MGameSwitch::GetChangeBallEffect()) {
        if (mFunctionManager::GetmGameEffecting() == mFunctionManager::GameEffectType::ColorBall || gameObject()->Find("Rainbow(Clone)")) {
            engine::Log::Info("ColorBall");
            SpineAnimationManager::Instance().PlayColorballSpineAnimation(
                transform()->position(), SpineAnimationManager::SpineAnimationEvevnt::start, nullptr);
            AudioManager::GetAudio().PlaySound(AudioEnum::rainbowExplode);
            DestroyAround();
            mFunctionManager::GetmGameEffecting(mFunctionManager::GameEffectType::None);
        }
        // Bombs and lightning next to where the shot stops go off in the drop step, with the
        // effect bubbles that touch them.
        AddElement& effects = AddElement::Instance();
        std::vector<engine::Ref<Object>> near, touching;
        effects.GetNearElementEffectBall(gameObject(), 0.79f, near);
        for (auto& e : near) {
            touching.clear();
            effects.GetNearElementEffectBall(e.get(), 0.75f, touching);
            for (auto& t : touching) effects.AddWilldestroyEffectList(t.get());
        }
    }
    if (pulltoMesh) StartCoroutine(Override_pullToMesh(otherBall));
}

std::vector<Object*> ball::GetCenterPointNearMeshs(Vec2 c, float r, float* reached) {
    size_t need = LevelData::Mode() == ModeGame::Rounded ? 2 : 1;
    uint32_t mask = GameLayers::Mask(GameLayers::Mesh);
    creatorBall* cb = Creator();
    // Bounded: with no cell colliders at all the search would never end.
    for (; r <= kMaxCellSearchRadius; r += 0.1f) {
        std::vector<Object*> found = cb ? cb->CellsOverlapping(c, r) : FieldPhysics::OverlapCircleAll(c, r, mask);
        if (found.size() >= need) {
            if (reached) *reached = r;
            return found;
        }
    }
    if (reached) *reached = r;
    return {};
}

engine::Routine ball::Override_pullToMesh(engine::Ref<Object> otherBall) {
    mainscript* ms = GetMainCamera_Mainscript();
    bool rounded = LevelData::Mode() == ModeGame::Rounded;
    Object* chosen = nullptr;
    Vec3 p = transform()->position();
    Vec2 centre = rounded && otherBall ? Vec2(otherBall->transform()->position()) : Vec2(p);
    // The cell the aim predicted, when it is still free: the search about the touched bubble
    // could find a neighbour of it first.
    if (Object* cell = landingCell_.get()) {
        Grid* g = GameBallPositionData::Instance().GetMeshGrid(cell);
        Object* in = g ? g->Busy() : nullptr;
        if (g && (!in || in == gameObject() || in->tag() == "soap")) {
            chosen = cell;
            meshPos = cell->transform()->position();
            stopedBall = true;
            findMesh = false;
        }
    }
    landingCell_.reset();
    // When every cell found is taken, the search widens on until a free one is among them.
    for (float r = 0.2f; !chosen && r <= kMaxCellSearchRadius; r += 0.1f) {
        std::vector<Object*> found = GetCenterPointNearMeshs(centre, r, &r);
        for (Object* cell : found) {
            Grid* g = GameBallPositionData::Instance().GetMeshGrid(cell);
            if (!g) {
                engine::Log::Info("pullToMesh");
                DestroySingle(gameObject());
                continue;
            }
            Object* in = g->Busy();
            if (in && in->tag() != "soap") continue;
            stopedBall = true;
            findMesh = false;
            Vec3 cp = cell->transform()->position();
            if (meshPos.y < -800 || Vec2::Distance(cp, p) < Vec2::Distance(meshPos, p)) {
                meshPos = cp;
                chosen = cell;
            }
        }
        if (found.empty()) break;
    }
    creatorBall* cb = Creator();
    if (!chosen) {
        // No free cell near: the shot ends as a popped bubble, so the turn still ends.
        stopedBall = false;
        if (cb) cb->OffGridColliders();
        DestroySingle(gameObject());
        if (ms) ms->checkBall = gameObject();
        newBall = false;
        if (cb) cb->IsStopBall = true;
        co_return;
    }
    Grid* g = GameBallPositionData::Instance().GetMeshGrid(chosen);
    seated_ = true;
    g->Busy(gameObject());
    if (auto* bo = GetComponent<bouncer>()) bo->offset = g->offset;
    transform()->SetParent(Meshes ? Meshes->transform() : nullptr);
    CleanBallData::UpdateBallNumber(gameObject(), true);
    transform()->SetPosition({meshPos.x, meshPos.y, transform()->position().z});
    // Seated: the aim's prediction is spent, and a Rounded field starts its turn.
    GameBallPositionData::Instance().SetmNextBall(nullptr);
    if (rounded)
        if (LockLevelRounded* turn = LockLevelRounded::Instance.get()) turn->Rotate(target, transform()->position());
    if (auto* body = GetmThisGameobjectRigidbody2D()) engine::Destroy(body);
    // Seated, it is a field bubble: later shots touch it without rebounding.
    if (auto* c = circle()) c->SetTrigger(true);
    if (auto* b = box()) b->SetTrigger(true);
    co_await engine::WaitForFixedUpdate();

    dropTarget = transform()->position();
    {
        // Nothing changes from the neighbour lists' take to the wobble's question: that take answers it.
        FieldPhysics::OnlyLeaving still;
        if (ms) {
            if (BallLookup* near = ms->connectNearBallsGlobal()) still.Taken(*near);
            ms->animTable.clear();
        }
        if (IsActivePlayHitAni) PlayHitAnim(transform()->position());
    }
    if (cb) {
        cb->OffGridColliders();
        cb->IsStopBall = true;
    }
}

void ball::PlayHitAnim(Vec3 newBallPos) {
    mainscript* ms = GetMainCamera_Mainscript();
    if (!ms) return;
    auto& table = ms->animTable;
    auto inTable = [&](const Object* o) { return std::find(table.begin(), table.end(), o->id()) != table.end(); };
    std::vector<Object*> found = Overlapping(transform()->position(), 2.0f, FieldPhysics::MaskOf(BallString::BallTagString));
    for (Object* o : found) {
        if (o == gameObject() || inTable(o) || table.size() >= 50) continue;
        if (ball* b = o->GetComponent<ball>()) b->PlayHitAnimCorStart(newBallPos, 0.15f);
    }
    if (!found.empty() && !inTable(gameObject())) PlayHitAnimCorStart(found.front()->transform()->position(), 0);
}

void ball::PlayHitAnimCorStart(Vec3 newBallPos, float force) {
    if (!animStarted) StartCoroutine(PlayHitAnimCor(newBallPos, force));
}

engine::Routine ball::PlayHitAnimCor(Vec3 newBallPos, float force) {
    animStarted = true;
    if (mainscript* ms = GetMainCamera_Mainscript()) ms->animTable.push_back(gameObject()->id());
    if (CompareTag(BallString::BallTagString_centerball)) co_return;
    co_await engine::WaitForFixedUpdate();
    Vec3 pos = transform()->position();
    Vec2 dir = Vec2(pos) - Vec2(newBallPos);
    float len = dir.Length();
    engine::Transform* parent = transform()->parent();
    if (!parent) {
        animStarted = false;
        co_return;
    }
    Vec3 start = transform()->localPosition();
    if (len > 1e-6f) {
        force = 1 / len + force;
        // Into the field's own frame (the field turns in the Rounded mode).
        float turn = parent->parent() ? parent->parent()->rotation() : 0;
        float a = -turn * engine::kDeg2Rad;
        dir = Vec2(dir.x * std::cos(a) - dir.y * std::sin(a), dir.x * std::sin(a) + dir.y * std::cos(a)).Normalized();
        Vec3 out = start + Vec3(dir.x, dir.y, 0) * (force / 10);
        float rate = force * 5;
        float t0 = Now();
        for (float covered = 0; covered < 1;) {
            if (destroyed || falling) co_return;
            covered = (Now() - t0) * rate;
            transform()->SetLocalPosition(Vec3::Lerp(start, out, covered));
            co_await engine::WaitForEndOfFrame();
        }
        Vec3 turnPos = transform()->localPosition();
        t0 = Now();
        for (float covered = 0; covered < 1;) {
            if (destroyed || falling) co_return;
            covered = (Now() - t0) * rate;
            transform()->SetLocalPosition(Vec3::Lerp(turnPos, start, covered));
            co_await engine::WaitForEndOfFrame();
        }
    }
    transform()->SetLocalPosition(start);
    animStarted = false;
}

void ball::connectNearBalls(const BallLookup* near) {
    ConnectnearBALLSlayerMask = FieldPhysics::MaskOf(BallString::BallTagString);
    const Vec3 at = transform()->position();
    if (near) SetNearBalls(near->Ask(at, 0.5f));
    else SetNearBalls(FieldPhysics::OverlapCircleAll(at, 0.5f, ConnectnearBALLSlayerMask));
}

void ball::SetNearBalls(std::span<Object* const> found, bool live) {
    // The first eight; a list that stays the same is left as it is. The objects found stand (they
    // end at the end of the frame at the earliest), so a handle of the same id is one to them.
    Object* first[8];
    size_t n = 0;
    bool same = true;
    for (size_t i = 0; i < found.size() && n < 8; ++i) {
        Object* o = found[i];
        if (live && o->destroying()) continue;
        same = same && n < nearBalls.size() && nearBalls[n].id() == o->id();
        first[n++] = o;
    }
    if (!same || n != nearBalls.size()) nearBalls.assign(first, first + n);
    countNEarBalls = static_cast<int>(nearBalls.size());
}

// ---- Match, pop and fall ----------------------------------------------------------------------

void ball::checkNearestColor() {
    mainscript* ms = GetMainCamera_Mainscript();
    Object* self = gameObject();
    // A bubble made with the colour ball's look takes the colour of the match.
    if (creatorBall* cb = Creator(); cb && cb->AnyRainbowNamedBall()) {
        for (Object* cell : cb->GetGameMesh()) {
            Grid* g = GameBallPositionData::Instance().GetMeshGrid(cell);
            Object* in = g ? g->Busy() : nullptr;
            if (in && in->layer() == GameLayers::Ball &&
                cb->GetGameNameFormObject(creatorBall::DicNameObjectType::ball, in).find("Rainbow") != std::string::npos)
                in->SetTag(tag());
        }
    }
    std::vector<engine::Ref<Object>> cluster = GatherCluster();
    if (cluster.size() >= 3) {
        if (ms) ms->ComboCount(ms->ComboCount() + 1);
        StartCoroutine(DestroyCor(cluster));
        if (ms) ms->CheckFreeChicken();
    } else if (ms) {
        ++ms->bounceCounter;
        if (!ThisBallIsEffect) ms->ComboCount(0);
    }
    cluster.clear();
    if (ms) ms->dropingDown = false;
    FindLight(self);
}

std::vector<engine::Ref<Object>> ball::GatherCluster() {
    std::vector<engine::Ref<Object>> cluster{gameObject()};
    Vec3 pos = transform()->position();
    ClusterSearch index = ClusterSearch::OfTag(tag());
    index.Mark(gameObject());
    // Only the field's bubbles: a launcher bubble of the same colour nearby never pops with it.
    index.Ring(pos, cluster);
    return cluster;
}

void ball::checkNextNearestColor(std::vector<engine::Ref<Object>>& b, int) {
    ClusterSearch index = ClusterSearch::OfTag(tag());
    for (auto& r : b)
        if (r) index.Mark(r.get());
    index.Mark(gameObject());
    index.ChainFrom(gameObject(), b);
}

void ball::destroy(std::vector<engine::Ref<Object>> b, float speed) { StartCoroutine(DestroyCor(std::move(b), speed)); }

engine::Routine ball::DestroyCor(std::vector<engine::Ref<Object>> b, float) {
    mainscript* ms = GetMainCamera_Mainscript();
    if (ms) ms->IsNeedDelay(true);
    schedulingPops_ = true;
    std::vector<engine::Ref<Object>> w;
    for (auto& r : b)
        if (r && !Contains(w, r.get())) w.push_back(r);

    bool differing = false;
    // The cells next to each bubble's cell, all found in one pass over the cells (lifting a mist
    // moves no cell).
    GameBallPositionData& cells = GameBallPositionData::Instance();
    std::vector<Vec2> centres;
    std::vector<Object*> owners;
    for (auto& r : w) {
        Object* p = r.get();
        ball* pb = p ? p->GetComponent<ball>() : nullptr;
        if (Object* cell = pb ? pb->mesh.get() : nullptr) {
            centres.emplace_back(cell->transform()->position());
            owners.push_back(p);
        }
    }
    std::vector<std::vector<Object*>> nearAll;
    cells.GetNearMeshes(centres, 0.75f, nearAll);
    for (size_t j = 0; j < owners.size(); ++j) {
        Object* p = owners[j];
        for (Object* c : nearAll[j]) {
            Grid* g = cells.GetMeshGrid(c);
            Object* q = g ? g->Busy() : nullptr;
            if (!q || q->tag() == p->tag()) continue;
            AddElement::Instance().RemoveMisty(q, p->tag());
            differing = true;
        }
    }
    if (differing) co_await engine::WaitForSeconds(0.15f);
    for (auto& r : AddElement::Instance().List_WilldestroyBalls_get()) w.push_back(r);
    AddElement::Instance().List_WilldestroyBalls_clean();
    if (ms) ms->bounceCounter = 0;
    co_await engine::WaitForSeconds(0.05f);

    ms = GetMainCamera_Mainscript();
    std::vector<Object*> order = Arithmetic::BubbleSort(w, ms ? ms->GetShotBallHitPosition() : Vec3{});
    if (ms && !order.empty()) ms->DestoryCoring(true);
    for (size_t k = 0; k < order.size(); ++k) {
        bool last = k + 1 == order.size();
        float delay = static_cast<float>(k) * 0.027f;
        if (last && ms) {
            ms->EampCheckBall(nullptr);
            // The busy flag clears at the last pop's time even if that bubble is gone by then.
            ms->StartCoroutine(ms->EndPopSequence(delay));
        }
        if (ball* pb = order[k]->GetComponent<ball>()) pb->OverrideGrowUp(delay, last);
        if (auto* c = circle()) c->SetEnabled(false);
    }
    if (ms) ms->IsNeedDelay(false);
    schedulingPops_ = false;
    co_await engine::NextFrame();
}

void ball::OnDestroy() {
    // A pop sequence cut short must not keep the drop step waiting.
    if (schedulingPops_)
        if (mainscript* ms = mainscript::Instance.get()) ms->IsNeedDelay(false);
}

void ball::OverrideGrowUp(float delayTime, bool isLastBall) {
    if (auto* c = circle()) c->SetEnabled(false);
    if (auto* b = box()) b->SetEnabled(false);
    Destroyed(true);
    ReleaseBoostChild();
    // Only its own cell: a shot that pops before it is seated still names the launcher slot,
    // which by now holds the next bubble.
    if (Object* cell = mesh.get())
        if (Grid* g = GameBallPositionData::Instance().GetMeshGrid(cell); g && g->Busy() == gameObject()) g->CleanBusy();
    CheckNearCloud();
    if (LevelData::Mode() == ModeGame::Vertical && isTarget) GameTopStarManager::Instance().UpdateToStarStatue(mesh.get(), true);
    StartCoroutine(DelayedPop(delayTime, isLastBall));
}

void ball::PopupComboGrade() {
    if (CompareTag(BallString::BallTagString_centerball)) return;
    const std::string points = std::to_string(GameProperties::ComboGrade);
    const ColorBallScript* look = GetComponent<ColorBallScript>();
    if (GameShowCombo* combo = GameShowCombo::GetGameShowCombo(); combo && look)
        combo->ShowComboText(points, transform()->position(), {0.7f, 0.7f, 0.7f}, look->mainColor);
    else if (mainscript* ms = GetMainCamera_Mainscript())
        ms->PopupScore(points, transform()->position(), {0.7f, 0.7f, 0.7f});
}

engine::Routine ball::DelayedPop(float delayTime, bool) {
    co_await engine::WaitForSeconds(delayTime);
    if (Object* chi = gameObject()->Find(scene_names::kBallFace)) chi->SetActive(false);
    // Gone at its pop: the burst takes its place (a falling bubble keeps its look).
    if (auto* look = GetComponent<engine::SpriteRenderer>()) look->SetEnabled(falling);
    PopupComboGrade();
    ShowBurst();
    AudioManager::GetAudio().PlayByName(EnumName(AudioEnum::clearbubble), gameObject(), 0.5f, 1, false);
    if (NameHas(gameObject(), "ball")) CleanBallData::UpdateBallNumber(gameObject(), false);
    mainscript* ms = GetMainCamera_Mainscript();
    if ((!ms || ms->EampCheckBall() != gameObject()) && !AddElement::Instance().IsBallEfectting(gameObject())) {
        GameTypeCollect::Instance().UpdateCollectType(tag(), 1, true);
        engine::Destroy(gameObject(), 0.2f);
    }
    co_await engine::NextFrame();
}

void ball::ReleaseBoostChild() {
    int n = transform()->childCount();
    if (n <= 1) return;
    Object* lastChild = transform()->GetChild(n - 1)->gameObject();
    // The boost's effect child goes; a special bubble's overlay is its last child too, and
    // must play on (a bomb's explosion ends the bomb).
    if (lastChild->name() != scene_names::kBallFace && !GetComponent<CreatSpine>()) {
        lastChild->SetActive(false);
        if (lastChild == mFunctionManager::GetGameEffect()) mFunctionManager::GetGameEffect(nullptr);  // spent
        if (InitScript::Instance) InitScript::Instance->UsingBoostTypeNumber(-1);
    }
}

engine::Routine ball::explode() {
    if (auto* c = circle()) c->SetEnabled(false);
    if (auto* b = box()) b->SetEnabled(false);
    if (Object* chi = gameObject()->Find(scene_names::kBallFace)) chi->SetActive(false);
    PopupComboGrade();
    // A fire ball leaving the screen gives up its boost here.
    ReleaseBoostChild();
    AudioManager::GetAudio().PlayByName(EnumName(AudioEnum::clearbubble), gameObject(), 0.5f, 1, false);
    ShowBurst();
    CheckNearCloud();
    if (LevelData::Mode() == ModeGame::Vertical && isTarget) GameTopStarManager::Instance().UpdateToStarStatue(mesh.get(), true);
    if (NameHas(gameObject(), "ball")) CleanBallData::UpdateBallNumber(gameObject(), false);
    mainscript* ms = GetMainCamera_Mainscript();
    if (!ms || ms->EampCheckBall() != gameObject()) {
        GameTypeCollect::Instance().UpdateCollectType(tag(), 1, true);
        engine::Destroy(gameObject(), 0.2f);
    }
    co_await engine::NextFrame();
}

void ball::ShowBurst() {
    GamePoolManager* pools = GamePoolManager::Instance();
    Object* fx = pools ? pools->GetItem(kBurstPath, kBurstSeconds, false) : nullptr;
    if (!fx) return;
    fx->transform()->SetPosition(transform()->position());
    auto* ps = fx->GetComponent<engine::ParticleSystem>();
    if (!ps) return;
    auto* look = GetComponent<ColorBallScript>();
    ps->sprite = ColorBallScript::PopSprite(look ? look->mainColor : BallColor::random);
    ps->Clear();
    ps->Play();
}

void ball::growUp() { StartCoroutine(explode()); }

void ball::growUp(float delayTime) {
    engine::Ref<ball> self = this;
    StartCoroutine(mFunctionManager::IE_delayAction(
        [self] {
            if (self) self->StartCoroutine(self->explode());
        },
        delayTime));
}

void ball::growUpPlaySound() {
    engine::Log::Info("ball:growUpPlaySound()");
    Invoke("growUpDelayed", 1.0f / static_cast<float>(engine::Random::Range(2, 10)));
}

void ball::growUpDelayed() {
    engine::Log::Info("ball:growUpDelayed()");
    StartCoroutine(explode());
}

void ball::playPop() { engine::Log::Info("ball:playPop()"); }

void ball::ShowFirework() {
    if (++fireworks <= 2) SoundBase::PlayOnce(&SoundBase::hit);
}

void ball::changeNearestColor() {
    engine::Log::Info("ball:changeNearestColor()");
    creatorBall* cb = Creator();
    for (Object* o : FieldPhysics::OverlapCircleAll(transform()->position(), 0.5f, GameLayers::Mask(GameLayers::Ball))) {
        if (o->destroying()) continue;
        if (cb) cb->createBall(o->transform()->position(), BallColor::random, false, 1);
        engine::Destroy(o);
    }
}

void ball::CheckNearCloud() {
    // Only cloud bubbles react: with none on the field nothing need be asked.
    if (!engine::FindWithTag("cloud")) return;
    Vec3 pos = transform()->position();
    for (Object* o : Overlapping(pos, 1.0f, FieldPhysics::MaskOf(BallString::BallTagString)))
        if (o->CompareTag("cloud") && Vec3::Distance(o->transform()->position(), pos) <= 1.0f)
            if (auto* look = o->GetComponent<ColorBallScript>()) look->ChangeRandomColor();
}

void ball::FindLight(Object* activatedByBall) {
    // Only light and cloud bubbles react: with neither on the field nothing need be asked.
    if (!engine::FindWithTag("light") && !engine::FindWithTag("cloud")) return;
    std::vector<Object*> found = Overlapping(transform()->position(), 0.5f, FieldPhysics::MaskOf(BallString::BallTagString));
    if (found.size() > 10) found.resize(10);
    for (Object* o : found) {
        if (GamePlay::GameStatus() != GameState::Playing) continue;
        if (o->CompareTag("light")) {
            DestroySingle(o);
            DestroySingle(activatedByBall);
        } else if (o->CompareTag("cloud")) {
            if (auto* look = o->GetComponent<ColorBallScript>()) look->ChangeRandomColor();
        }
    }
}

void ball::SplashDestroy() {
    if (setTarget) {
        // A shot caught by a pot (a Rounded shot sent down by the top border) spends its boost.
        ReleaseBoostChild();
        if (mainscript* ms = GetMainCamera_Mainscript()) ms->newBall2.reset();
        EndTurnUnlanded();
    }
    engine::Destroy(gameObject());
}

void ball::EndTurnUnlanded() {
    // A shot that pops or is caught in flight never lands: the drop step still runs, so that the
    // turn ends as after any shot (the launcher swap is allowed again, loose bubbles drop).
    mainscript* ms = GetMainCamera_Mainscript();
    if (!ms || !launched || !newBall) return;
    newBall = false;
    ms->StartCoroutine(ms->Overrid_destroyAloneBall(false, 0));
}

void ball::StartFall() {
    if (GameBallPositionData::Instance().ShotBall.get() == gameObject()) {
        MGameSwitch::CloseLineOnAngle(false);
        MGameSwitch::LeadManager::IsBanChangeBall(false);
    }
    if (HadFall) return;
    HadFall = true;
    ++hadFallMarks;
    if (AddElement::Instance().GetBallIsPlayingEffect(gameObject())) return;
    LeaveField();
    if (Object* sfm = CheckFallBall::Instance().GetStartFallMesh()) transform()->SetParent(sfm->transform(), true);
    BecomeFree(1);
    FallPush();
}

void ball::LeaveField() {
    DrawOrder(gameObject(), 0, 0, 2);
    if (mainscript* ms = GetMainCamera_Mainscript(); ms && ms->HitMaterial.size() > 1)
        if (auto* c = circle()) c->SetMaterial(ms->HitMaterial[1]);
    SetEnabled(false);
    if (Object* cell = mesh.get())
        if (Grid* g = GameBallPositionData::Instance().GetMeshGrid(cell); g && g->Busy() == gameObject()) g->Busy(nullptr);
    ModeGame mode = LevelData::Mode();
    if (isTarget && mode == ModeGame::Vertical) GameTopStarManager::Instance().UpdateToStarStatue(mesh.get(), true);
    else if (isTarget && mode == ModeGame::Animals) StartCoroutine(FlyToTarget());
    else if (isTarget && mode == ModeGame::CleanAllBall)
        engine::Log::Info("ModeGame.CleanAllBall：该模式为清除界面中的所有Ball，所有暂时不做任何处理");
    CleanBallData::UpdateBallNumber(gameObject(), false);
    setTarget = false;
}

void ball::BecomeFree(float gravity) {
    // Out of the field: a counted, free body on the falling layer.
    gameObject()->SetLayer(GameLayers::Falling);
    GameTypeCollect::Instance().UpdateCollectType(tag(), 1, true);
    gameObject()->SetTag(BallString::BallTagString);
    engine::Rigidbody2D* body = GetmThisGameobjectRigidbody2D();
    if (!body) body = gameObject()->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(gravity);
}

void ball::FallPush() {
    engine::Rigidbody2D* body = GetmThisGameobjectRigidbody2D();
    if (!body) return;
    body->SetGravityScale(1);
    Vec2 v = body->velocity();
    body->SetVelocity({v.x + engine::Random::Range(-5.1f, 5.1f), v.y});
    if (auto* c = circle()) {
        c->SetEnabled(true);
        c->SetTrigger(false);
        c->SetRadius(0.3f);
    }
    falling = true;
}

void ball::StartFall(float delayTime) { StartFallLogic(delayTime); }

void ball::StartFallLogic(float delayTime) { StartFallLogic(delayTime, nullptr); }

void ball::StartFallLogic(float delayTime, Object* field) {
    if (HadFall) return;
    if (AddElement::Instance().GetBallIsPlayingEffect(gameObject())) return;
    HadFall = true;
    ++hadFallMarks;
    LeaveField();
    Object* sfm = CheckFallBall::Instance().GetStartFallMesh();
    if (sfm && transform()->parent() != sfm->transform()) {
        if (!field) field = engine::Find(scene_names::kMeshes);
        if (field) sfm->transform()->SetPosition(field->transform()->position());
        transform()->SetParent(sfm->transform(), true);
    }
    BecomeFree(0);
    if (delayTime > 0) StartCoroutine(DelayedPush(delayTime));
    else FallPush();
}

engine::Routine ball::DelayedPush(float delayTime) {
    co_await engine::WaitForSeconds(delayTime);
    FallPush();
}

engine::Routine ball::FlyToTarget() {
    engine::Log::Info("ball:FlyToTarget()");
    if (mainscript* ms = GetMainCamera_Mainscript())
        if (ms->TargetCounter1() < ms->TotalTargets) ms->TargetCounter1(ms->TargetCounter1() + 1);
    Vec3 from = transform()->position();
    float t0 = Now();
    engine::Log::Debug(">>");
    for (;;) {
        co_await engine::WaitForEndOfFrame();
        float t = Now() - t0;
        if (t >= 0.6f) {
            engine::Destroy(gameObject());
            co_return;
        }
        float k = std::min(t / 0.5f, 1.0f);
        float x = engine::mathf::Lerp(from.x, 2.3f, k * k * (3 - 2 * k));
        float y = t < 0.2f ? engine::mathf::Lerp(from.y, from.y - 1, t / 0.2f)
                           : engine::mathf::Lerp(from.y - 1, 6, std::min((t - 0.2f) / 0.3f, 1.0f));
        transform()->SetPosition({x, y, 0});
        transform()->SetRotation(transform()->rotation() - 10);
    }
}
// ---- Area and line destruction ----------------------------------------------------------------

namespace {

/// Never gathered into an area: the Rounded centre bubble, animal and empty placeholder bubbles.
bool KeptOutOfAreas(const Object* o) {
    const std::string& t = o->tag();
    return t == BallString::BallTagString_centerball || t.find("animal") != std::string::npos ||
           t.find("empty") != std::string::npos;
}

}  // namespace

std::vector<engine::Ref<Object>> ball::GetDestroyAround(float radius) {
    std::vector<engine::Ref<Object>> group{gameObject()};
    for (Object* o : Overlapping(transform()->position(), radius, FieldPhysics::MaskOf("Ball")))
        if (!Contains(group, o) && !KeptOutOfAreas(o)) group.emplace_back(o);
    return group;
}

void ball::DestroyAround(float radius) {
    std::vector<engine::Ref<Object>> group = GetDestroyAround(radius);
    if (mainscript* ms = GetMainCamera_Mainscript()) ms->ComboCount(ms->ComboCount() + 1);
    StartCoroutine(DestroyCor(std::move(group)));
}

void ball::DestroyAround() {
    std::vector<engine::Ref<Object>> group{gameObject()};
    AddElement& effects = AddElement::Instance();
    for (Object* o : FieldPhysics::OverlapCircleAll(transform()->position(), 1.0f, FieldPhysics::MaskOf("Ball"))) {
        if (Contains(group, o) || KeptOutOfAreas(o)) continue;
        // A bomb or lightning bubble under the colour ball goes off by its own rule (once, even
        // when both its colliders are met).
        if (effects.IsContainsEffect(o)) effects.ElementEffect(o);
        else group.emplace_back(o);
    }
    if (mainscript* ms = GetMainCamera_Mainscript()) ms->ComboCount(ms->ComboCount() + 1);
    StartCoroutine(DestroyCor(std::move(group)));
}

std::vector<engine::Ref<Object>> ball::GetDestroyLine() {
    std::vector<engine::Ref<Object>> group;
    Object* own = mesh.get();
    if (!own) return group;
    float y = own->transform()->localPosition().y;
    const auto& cells = g_lineCells.Current();
    std::vector<Object*> held;
    held.reserve(cells.size());
    for (const LineCells::Entry& e : cells) {
        if (!e.cellLife->alive || !e.gridLife->alive || e.cell->localPosition().y > y) continue;
        if (Object* in = e.grid->Busy()) held.push_back(in);
    }
    // A bubble held by two cells counts once, at the first.
    held = FirstOfEach(held);
    group.reserve(held.size());
    for (Object* o : held) group.emplace_back(o);
    return group;
}

void ball::DestroyLine() {
    engine::Log::Info("ball:DestroyLine()");
    Vec2 at = transform()->position();
    std::vector<Object*> group;
    for (const auto& hit : engine::Physics2D::LinecastAll(at - Vec2(10, 0), at + Vec2(10, 0), static_cast<int>(FieldPhysics::MaskOf("Ball")))) {
        Object* o = hit.collider ? hit.collider->gameObject() : nullptr;
        if (o && std::find(group.begin(), group.end(), o) == group.end()) group.push_back(o);
    }
    mainscript* ms = GetMainCamera_Mainscript();
    if (!ms) return;
    ms->ComboCount(ms->ComboCount() + 1);
    ms->destroy(group);
    ms->StartCoroutine(ms->Overrid_destroyAloneBall(true, 0));
}

void ball::CheckBallCrossedBorder() {
    Vec2 at = transform()->position();
    if (engine::Physics2D::OverlapCircle(at, 0.1f, static_cast<int>(GameLayers::Mask(GameLayers::Border))) ||
        engine::Physics2D::OverlapCircle(at, 0.1f, static_cast<int>(GameLayers::Mask(GameLayers::Launcher))))
        DestroySingle(gameObject());
}

void ball::KeepLinesReady() { g_lineCells.Current(); }

void ball::Reset() {
    fireworks = 0;
    g_lineCells = LineCells{};
}
