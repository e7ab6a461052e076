// A bubble: the component that every bubble object carries. A grid bubble sits in a cell with the
// component switched off; a launcher bubble sits in a launcher slot, is switched on, carries a
// physics body and is shot on the release of the touch. From the shot on it flies (speed held
// between 15 and 20), settles in the nearest free cell, is matched by colour, pops with its
// cluster or falls when nothing holds it any more.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "shared/Enums.h"
#include "shared/ProcessState.h"

namespace engine {
class Sprite;
class Rigidbody2D;
class CircleCollider2D;
class BoxCollider2D;
class Collider2D;
struct Collision2D;
}  // namespace engine
class mainscript;
class BallLookup;

class ball : public engine::Component {
public:
    // The record (defaults of a new bubble).
    bool isTarget = false;
    engine::Vec2 speed{250, 250};
    engine::Vec3 target{};
    engine::Vec2 worldPos{};
    engine::Vec3 forceVect{};
    bool setTarget = false;
    float startTime = 0;
    float duration = 1;
    engine::Ref<engine::Object> mesh;
    bool findMesh = false;
    engine::Vec3 dropTarget{};
    float row = 0;
    std::string str;
    bool newBall = false;
    float mTouchOffsetX = 0, mTouchOffsetY = 0;
    float xOffset = 0, yOffset = 0;
    engine::Vec3 targetPosition{};
    bool stopedBall = false;
    bool destroyed = false;  // set through Destroyed(bool), which counts it
    bool NotSorting = false;
    std::vector<engine::Ref<engine::Object>> fireballArray;
    std::vector<engine::Ref<engine::Object>> nearBalls;
    engine::Ref<engine::Object> Meshes;
    int countNEarBalls = 0;
    float bottomBorder = 0, topBorder = 0, leftBorder = 0, rightBorder = 0, gameOverBorder = 0;
    bool gameOver = false, isPaused = false;
    engine::Vec3 meshPos{-1000, -1000, -10};
    bool dropedDown = false;
    bool rayTarget = false;
    bool falling = false;
    int HitBug = 0;
    bool fireBall = false;
    static inline int fireworks = 0;
    bool touchedTop = false;
    bool touchedSide = false;
    int mFireBallLimit = 50;
    bool launched = false;
    bool animStarted = false;
    bool IsUse = false;
    float TargetDistance = 0;
    bool IsStartMove = false;
    std::string LastTag;
    /// The boost looks used while the change-ball-effect switch is off: 0 colour ball, 1 fire ball.
    std::vector<std::shared_ptr<engine::Sprite>> boosts;
    bool ThisBallIsEffect = false;
    bool HadFall = false;  // set with ++hadFallMarks
    /// Counts the bubbles that started to fall: a cache of which bubbles have is current while it stays.
    static inline uint64_t hadFallMarks = 0;
    /// Counts the marks of popped bubbles: a cache of which bubbles are is current while it stays.
    static inline uint64_t destroyedMarks = 0;
    float CheckNearestBall_distTemp = 0;
    float distance1 = 0.9f;
    float distance2 = 0;
    bool EampBool = false;
    uint32_t ConnectnearBALLSlayerMask = 0;
    bool IsActivePlayHitAni = true;
    float lookRadius = 0.3f;
    bool EampCollider2d = false;
    bool IsHitTopBorder = false;
    bool IsHaveAutoGetTargetPos = false;
    float EampOffect = 0.5f;

    // Properties.
    bool Destroyed() const { return destroyed; }
    void Destroyed(bool v) {
        destroyed = v;
        ++destroyedMarks;
    }
    int fireBallLimit() const { return mFireBallLimit; }
    void fireBallLimit(int v) { mFireBallLimit = v; }
    int HitBug1() const { return HitBug; }
    void HitBug1(int v) {
        if (v < 3) HitBug = v;
    }
    bool GetIsHitTopBorder() const { return IsHitTopBorder; }
    bool GetHadFallStatue() const { return HadFall; }
    mainscript* GetMainCamera_Mainscript();
    engine::Rigidbody2D* GetmThisGameobjectRigidbody2D();

    /// The face blink's delay, drawn when the bubble is made.
    float blinkDelay = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnCollisionStay2D(const engine::Collision2D& c) override;

    // Shot and flight.
    void BallShot();
    bool CheckIsCouldShot();
    /// The border rules of one physics step.
    void triggerEnter();
    /// The speed held between 15 and 20 and the lift of a bubble rising almost level.
    static engine::Vec2 ControlSpeed(engine::Vec2 v);
    void AutoFlyTargetBallPos();
    void DelayUpdateRidus();
    void SetBoost(BoostType boostType);
    void RecoverBoost();
    void PushBallAFterWin();
    void CanceltouchedSide() { touchedSide = false; }
    void CountPosition();
    void DestroySingle(engine::Object* obj, float speed = 0);
    engine::Routine AllowLaunchBall();

    // Contact and snap.
    /// A contact in flight, handed to the step for what was touched.
    void CollisionLogic(engine::Object* other);
    /// The shot meets a bubble: a soap bubble bursts, a plain shot settles, a fire ball burns on.
    void TouchBall(engine::Object* other);
    /// A fire ball burns through `other` while it has burns left, then stops and pops its trail.
    void FireBallTouches(engine::Object* other);
    /// At a pop: the boost's effect child goes off and the boost in use ends.
    void ReleaseBoostChild();
    /// A bee meets a bubble of its own colour and takes it.
    void BeeTouchesBall(engine::Object* other);
    /// The shot reaches the top border.
    void TouchTopBorder();
    void StopBall(bool pulltoMesh, engine::Object* otherBall);
    engine::Routine Override_pullToMesh(engine::Ref<engine::Object> otherBall);
    /// The cell colliders overlapping a circle that widens until enough are found (up to the field's size).
    /// `reached` (when given) receives the radius at which they were found.
    std::vector<engine::Object*> GetCenterPointNearMeshs(engine::Vec2 mCenterPoint, float mRadius,
                                                         float* reached = nullptr);
    void PlayHitAnim(engine::Vec3 newBallPos);
    void PlayHitAnimCorStart(engine::Vec3 newBallPos, float force);
    engine::Routine PlayHitAnimCor(engine::Vec3 newBallPos, float force);
    /// Refreshes the neighbour list, from the lookup when one is given (it must be taken on the
    /// layer named "Ball" while nothing moved since).
    void connectNearBalls(const BallLookup* near = nullptr);
    /// The neighbour list from the bubbles found within reach of this one (the first eight).
    void SetNearBalls(const std::vector<engine::Object*>& found) { SetNearBalls(found, false); }
    /// The same from `found` less the objects being destroyed, with `live`.
    void SetNearBalls(std::span<engine::Object* const> found, bool live);

    // Match, pop and fall.
    void checkNearestColor();
    /// The bubbles of this bubble's tag that touch it directly or through each other, itself first.
    std::vector<engine::Ref<engine::Object>> GatherCluster();
    void checkNextNearestColor(std::vector<engine::Ref<engine::Object>>& b, int counter);
    engine::Routine DestroyCor(std::vector<engine::Ref<engine::Object>> b, float speed = 0);
    void destroy(std::vector<engine::Ref<engine::Object>> b, float speed = 0);
    void OverrideGrowUp(float delayTime, bool isLastBall);
    engine::Routine explode();
    void growUp();
    void growUp(float delayTime);
    // Reached by name from the bubble templates' animations.
    void growUpPlaySound();
    void growUpDelayed();
    /// The face plays its blink "Ball_chi_ani" (after the delay drawn when the bubble was made).
    void DelayPlayChiAnimation();
    void playPop();
    void ShowFirework();
    void changeNearestColor();
    void CheckNearCloud();
    void FindLight(engine::Object* activatedByBall);
    void SplashDestroy();
    /// Ends the turn of a shot that leaves the play without settling in a cell.
    void EndTurnUnlanded();
    void StartFall();
    void StartFall(float delayTime);
    void StartFallLogic(float delayTime);
    /// StartFallLogic for one of many bubbles falling at once: `field` is the field's object
    /// ("-Meshes") as engine::Find gives it, looked up once for all of them (none: looked up here).
    void StartFallLogic(float delayTime, engine::Object* field);
    engine::Routine FlyToTarget();

    // Groups chosen by place.
    /// The colour ball's burst: every bubble within 1 pops, bombs and lightning there go off.
    void DestroyAround();
    /// Every bubble within `radius` pops as one pop sequence, bombs and lightning included.
    void DestroyAround(float radius);
    /// This bubble, then every bubble whose collider meets the circle of `radius` around it.
    std::vector<engine::Ref<engine::Object>> GetDestroyAround(float radius);
    /// The bubbles of this bubble's row and of every row below it (this one included).
    std::vector<engine::Ref<engine::Object>> GetDestroyLine();
    /// Looks at the registered cells now, as a strike's line will (the field is laid out).
    static void KeepLinesReady();
    /// A "light" bubble's line: the bubbles of a horizontal line 20 long fall.
    void DestroyLine();
    /// The Rounded field's border test: pops this bubble when it touches the border or a
    /// launcher bubble.
    void CheckBallCrossedBorder();

    engine::CircleCollider2D* circle() const;
    engine::BoxCollider2D* box() const;


private:
    engine::Routine DelayedPop(float delayTime, bool isLastBall);
    engine::Routine DelayedPush(float delayTime);
    engine::Routine DelayedFall(float delay);
    engine::Routine MoveOnto(engine::Vec3 to, float seconds);
    /// The predicted landing cell while it is still free.
    engine::Object* LivePrediction();
    /// The steps of a fall shared by both forms: out of the cell and the counters.
    void LeaveField();
    void FallPush();
    void BecomeFree(float gravity);
    /// The pop burst where the bubble pops, in its colour.
    void ShowBurst();
    /// The points of a popped bubble in its colour's numbers (none for the centre bubble).
    void PopupComboGrade();

    bool schedulingPops_ = false;
    /// The predicted cell the shot was steered into, kept from its contact to its seat.
    engine::Ref<engine::Object> landingCell_;
    /// The snap has seated the bubble in a cell: a move onto the predicted cell still under way
    /// stops there.
    bool seated_ = false;

    engine::Ref<mainscript> mMainScript;

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("ball", &ball::Reset);
};
