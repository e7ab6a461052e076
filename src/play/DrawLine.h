// The aiming line on the scene object "Line" at the launcher, with its landing preview. While the
// player aims it casts from the launcher toward the touch point, classifies what the cast meets
// (a bubble, a side wall, the top border, a soap bubble, anything else), reflects the path off a
// side wall, and draws the path to the first contact with a short continuation after a bounce: a
// trail of flowing dots, or four strokes while a boost is loaded. The landing-cell search then
// stores the predicted cell that the shot is steered into; the ghost bubble shows it after a
// direct contact.
//
// Every computation predicts afresh: a prediction never outlives the aim it was made for, so the
// cell a shot is steered into is always the one predicted for the aim it was released with (and
// no cell at all when the aim meets nothing to land against).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/line.h"
#include "engine/math.h"
#include "engine/particles.h"
#include "engine/physics2d.h"
#include "field/BallString.h"
#include "shared/ProcessState.h"
#include "shared/SceneNames.h"

class DrawLine : public engine::Component {
public:
    /// True while no aim is drawn: the landing-cell search widens its window only while false.
    static inline bool DrawLineUp = false;
    /// Deepest chain of bounces the landing target follows.
    static constexpr int kMaxBounces = 3;

    /// The instance on "Line", found again after its scene was replaced.
    static DrawLine* GetDraswLine();
    /// The aimed path: launcher, first contact, end of the continuation.
    static std::array<engine::Vec2, 3>& waypoints();

    // Set in the scene.
    bool LineTurnPointFromMouse = false;
    std::string pointer = "GamePrefab/AimPoint";
    bool IsUseDic = false;

    bool mDraw = false;
    engine::Color mCol{0, 0, 0, 0};
    float addAngle = 185;
    std::vector<engine::Ref<engine::Object>> pointers, pointers2;
    engine::Vec3 lastMousePos{};
    bool startAnim = false;
    bool LimitAngle = false;
    engine::Vec3 defaultpos{-100, -100, -100};
    float mLineWidth = 1;
    engine::Vec3 dir{}, ve3{};
    engine::Vec2 foreachPoint;
    const std::string EampGameOverBorder = scene_names::kGameOverBorder;
    const std::string EampBorder = "Border";
    const std::string EampborderForRoundedLevels = "borderForRoundedLevels";
    const std::string Eampball = BallString::BallTagString;
    const std::string EampTopBorder = scene_names::kTopBorder;
    engine::Vec2 Eampvector2, Endpoint, EndVector2;
    bool TargetIsTopborder = false;
    bool HadShowTargetPoint = false;
    engine::Ref<engine::Object> EampMesh;
    std::vector<engine::Ref<engine::Object>> EffectList;
    engine::Color Color_0{1, 1, 1, 0};
    engine::Color Color_1{1, 1, 1, 1};
    engine::Vec3 EffecetBallDefaultPos{5.72f, 1, 0};
    float ColorBallDis = 1.5f;
    bool IsClean = false;

    bool draw() const { return mDraw; }
    void draw(bool value);
    bool GetDraw() const { return mDraw; }
    engine::Object* CollisionBall() const { return EampColliconBall.get(); }
    void CollisionBall(engine::Object* b) { EampColliconBall = b; }

    void Start() override;
    void Update() override;

    void Showline();
    void Closeline();
    /// The path computation of one aiming frame; runs `action` at its end.
    void R_CountPointLogic(const std::function<void()>& action);
    /// The older computation (behind MGameSwitch::IsUseOldDrawLineScript).
    void CountPointLogic();
    /// The reflection off a vertical wall at `middlePoint` of the path from `starPoint`: the first
    /// bubble or top border within 10 units, or (withTarget) a further bounce off the other wall.
    /// When the cast finds nothing past the wall the result is the wall point and
    /// `lastReflectionFound` is false.
    engine::Vec2 ShowLightPoint2(engine::Vec2 starPoint, engine::Vec2 middlePoint, bool CountTargetPoint, bool IsXAxle);
    bool lastReflectionFound = false;
    /// The last reflection's chain of bounces ended on the top border (TargetIsTopborder is
    /// cleared after a further bounce; this is not).
    bool lastReflectionTop = false;
    /// Ends a continuation stroke where it crosses x = -2.5 or +2.5.
    void UpdateLine(engine::LineRenderer* mlineRenderer);
    void HidePoints();
    void GeneratePoints();
    void GeneratePositionsPoints();

    // The landing preview.
    void SettingNextballPosition(engine::Vec2 ve, bool IsTopBorder, bool isSoap);
    void SettingNextballPosition2(engine::Vec2 ve, bool IsTopBorder, bool isSoap, bool ShowPrefabPoint);
    /// Parks the preview (at the shot, and 0.5 s after a touch ends); the predicted cell stays.
    void ResetNextBall();
    void ShowTargetPoint(engine::Vec2 mpos);
    void ShowTargetPoint();
    void CloseTargetpoint();
    void ClealEffectPostion();
    void SetEffectballSprienter(engine::Object* key, bool Show);
    engine::Object* GetPrefabPoint();
    engine::Object* GetmTargetPoint();
    std::vector<engine::ParticleSystem*> GetmTargetPointPS();
    engine::Object* GetEffectAreaShow();
    const std::vector<engine::LineRenderer*>& GetList_LR();
    engine::LineRenderer* GetLin2();

private:
    enum Stroke { kLine = 0, kLine2 = 1, kLine2_1 = 2, kLine2_2 = 3 };
    /// A point the computation writes: the origin while dots are shown.
    void SetStrokePoint(int stroke, int index, engine::Vec3 p);
    engine::Vec3 StrokePoint(int stroke, int index);
    void WallContact(engine::Vec2 p, engine::Object* o);
    void DirectContact(engine::Vec2 p, engine::Object* o);
    void ShowColorArea(engine::Object* cell);
    void MoveGhost(engine::Vec3 to);
    void LayDots(std::vector<engine::Ref<engine::Object>>& dots, engine::Vec2 from, engine::Vec2 to, float spacing);
    engine::Vec2 Reflect(engine::Vec2 s, engine::Vec2 m, bool withTarget, bool isXAxle, int depth);

    engine::Ref<engine::Object> EampColliconBall;
    engine::Ref<engine::Object> mTargetPoint, mPrefabPoint, mEffectAreaShow;
    std::vector<engine::Ref<engine::LineRenderer>> List_LR;
    std::vector<engine::LineRenderer*> lrView_;
    bool linesFound_ = false;
    bool previewed_ = false;  // this computation asked the search

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("DrawLine", &DrawLine::Reset);
};
