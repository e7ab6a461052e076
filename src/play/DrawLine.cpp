/*
 * Turns a held touch into an aim path and a landing prediction, frame by frame. Update opens or
 * closes the aim and hands over to R_CountPointLogic or the older CountPointLogic, which cast from
 * the launcher, sort the contacts and fill the shared waypoints. Bounces are computed by Reflect,
 * which returns part of its answer in the lastReflection flags, so these must be read before the
 * next reflection. The contact handlers ask SettingNextballPosition2 for a cell, and
 * GeneratePositionsPoints finally lays the dots along the waypoints. Start has to run first, since
 * it creates the dots and registers the delayed reset.
 */
#include "play/DrawLine.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/line.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "field/GameBallPositionData.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "play/BoostMaskContral.h"
#include "play/LinePoint.h"
#include "play/Looks.h"
#include "play/PeopleContranl.h"
#include "play/mainscript.h"
#include "shared/SceneNames.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

engine::Ref<DrawLine> g_line;

// The word may stand anywhere in the tag, so a tag that merely contains it counts as soap too.
bool IsSoap(const Object* o) { return o->tag().find("soap") != std::string::npos; }

int LayerOf(const std::string& name) { return engine::LayerMask::NameToLayer(name); }

// Switches only the sprite and leaves the object active. Showline and Closeline work on the active
// state instead, so a dot is seen only when both are on.
void ShowDot(Object* dot, bool shown) {
    if (!dot) return;
    if (auto* look = dot->GetComponent<engine::SpriteRenderer>()) look->SetEnabled(shown);
}

}  // namespace

// Searches the scene only while the cached handle is empty. The result is null when there is no
// such object or it lacks this component, and the next call then tries again.
DrawLine* DrawLine::GetDraswLine() {
    if (!g_line)
        if (Object* o = engine::Find("Line")) g_line = o->GetComponent<DrawLine>();
    return g_line.get();
}

std::array<Vec2, 3>& DrawLine::waypoints() {
    static std::array<Vec2, 3> mWaypoint{};
    return mWaypoint;
}

// Keeps DrawLineUp the exact opposite of mDraw, so change the aim state through here and not by
// writing mDraw. Closing the aim also parks the colour-area markers.
void DrawLine::draw(bool value) {
    mDraw = value;
    DrawLineUp = !value;
    if (!value) ClealEffectPostion();
}

void DrawLine::Start() {
    DrawLineUp = true;
    // Update schedules the reset by this same string, so the two names must stay equal.
    RegisterMethod("ResetNextBall", [this] { ResetNextBall(); });
    // The dots must exist before they can be laid out. Hiding them afterwards leaves the launcher
    // without a trail until the first aim.
    GeneratePoints();
    GeneratePositionsPoints();
    HidePoints();
    Vec2 at = transform()->position();
    waypoints()[0] = at;
    waypoints()[1] = at + Vec2(0, 5);
    Closeline();
    PeopleContranl::Instance();
}

void DrawLine::Update() {
    mainscript* ms = mainscript::Instance.get();
    // A blocked game closes an open aim at once, without the delayed reset that a normal release
    // schedules. A missing mainscript does not block aiming.
    if (!MGameSwitch::GetGameLogicActiveStatue() || (ms && (ms->DestoryCoring() || ms->GetRoundModeWinBanClick()))) {
        if (mDraw) draw(false);
    } else if (engine::Input::GetMouseButton(0)) {
        // The setter runs only on the first frame of a hold; later frames go straight on to the
        // path computation.
        if (!mDraw) draw(true);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        draw(false);
        Invoke("ResetNextBall", 0.5f);
    }
    if (!mDraw) {
        HidePoints();
        return;
    }
    // Returning before the computation also leaves the stored prediction and the waypoints
    // untouched.
    if (MGameSwitch::IsBanGameingClickShot()) return;  // the display stays as it is
    if (MGameSwitch::IsUseOldDrawLineScript()) CountPointLogic();
    else R_CountPointLogic(nullptr);
}

// ---- strokes --------------------------------------------------------------------------------

const std::vector<engine::LineRenderer*>& DrawLine::GetList_LR() {
    // The scene is searched once per instance, even if some strokes are not found. A missing one
    // keeps a null entry, because the Stroke values index this list and a skipped entry would
    // shift the strokes after it.
    if (!linesFound_) {
        linesFound_ = true;
        List_LR.clear();
        List_LR.emplace_back(GetComponent<engine::LineRenderer>());
        for (const char* n : {"Line2", "Line2 (1)", "Line2 (2)"}) {
            Object* o = gameObject()->Find(n);
            if (!o) o = engine::Find(n);
            List_LR.emplace_back(o ? o->GetComponent<engine::LineRenderer>() : nullptr);
        }
        if (List_LR[kLine]) List_LR[kLine]->SetPositionCount(2);
        for (auto& s : List_LR)
            if (s) s->widthMultiplier = mLineWidth;
    }
    // The raw pointers are rebuilt from the handles on each call and share one vector, so use the
    // returned list right away instead of storing it.
    lrView_.clear();
    for (auto& s : List_LR) lrView_.push_back(s.get());
    return lrView_;
}

engine::LineRenderer* DrawLine::GetLin2() { return GetList_LR()[kLine2]; }

// With the line display off, both ends of a stroke written here land on the origin. UpdateLine
// relies on this: equal x values tell it that there is nothing to trim.
void DrawLine::SetStrokePoint(int stroke, int index, Vec3 p) {
    if (engine::LineRenderer* s = GetList_LR()[stroke]) s->SetPosition(index, MGameSwitch::GetGameShowLine() ? Vec3(p.x, p.y, 0) : Vec3{});
}

Vec3 DrawLine::StrokePoint(int stroke, int index) {
    engine::LineRenderer* s = GetList_LR()[stroke];
    return s ? s->GetPosition(index) : Vec3{};
}

// Strokes and dots exclude each other: this turns the strokes on and deactivates the dots, and
// Closeline does the reverse.
void DrawLine::Showline() {
    for (engine::LineRenderer* s : GetList_LR())
        if (s) s->SetEnabled(true);
    for (auto* list : {&pointers, &pointers2})
        for (auto& d : *list)
            if (d) d->SetActive(false);
}

void DrawLine::Closeline() {
    for (engine::LineRenderer* s : GetList_LR())
        if (s) s->SetEnabled(false);
    for (auto* list : {&pointers, &pointers2})
        for (auto& d : *list)
            if (d) d->SetActive(true);
}

// Cuts the stroke at the first bound on its way and finds y from the slope. From (-3, 2) to (1,
// 6), x becomes min(1, -2.5) = -2.5, the slope is 1 and the new end is (-2.5, 2.5). An end that
// has not reached the bound, such as x = -2.8, keeps its place.
void DrawLine::UpdateLine(engine::LineRenderer* l) {
    if (!l) return;
    Vec3 a = l->GetPosition(0), b = l->GetPosition(1);
    // Collapsed (dots shown) or vertical: there is no slope to follow.
    if (b.x == a.x) return;
    float x = b.x > a.x ? std::min(b.x, -2.5f) : std::max(b.x, 2.5f);
    float s = (b.y - a.y) / (b.x - a.x);
    l->SetPosition(1, {x, a.y + s * (x - a.x), 0});
}

// ---- the path -------------------------------------------------------------------------------

void DrawLine::R_CountPointLogic(const std::function<void()>& action) {
    if (!MGameSwitch::GetGameLogicActiveStatue()) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    dir = cam->ScreenToWorldPoint(Vec3(engine::Input::mousePosition()));
    if (MGameSwitch::CloseLineOnAngle()) {
        HidePoints();
        LimitAngle = true;
        return;
    }
    if (mainscript::StopControl) return;
    // Depth is dropped before the comparison because lastMousePos is stored with z = 0; comparing
    // first could make a resting touch look as if it had moved.
    dir.z = 0;
    startAnim = dir == lastMousePos;
    lastMousePos = dir;

    // A prediction belongs to the aim it was made for: a path that meets nothing to land against
    // must not leave an earlier aim's cell for the shot to be steered into.
    GameBallPositionData::Instance().SetmNextBall(nullptr);
    // Set again by SettingNextballPosition2. If it is still false after the loop, no search ran
    // for this aim and the ghost is parked.
    previewed_ = false;

    auto& wp = waypoints();
    Vec3 p0 = transform()->position();
    ve3 = {p0.x, p0.y, 0};
    SetStrokePoint(kLine, 0, ve3);
    SetStrokePoint(kLine2_1, 0, ve3);
    wp[0] = ve3;
    Vec2 aim = (Vec2(dir) - wp[0]).Normalized();
    std::vector<engine::RaycastHit2D> UpdateHit = engine::Physics2D::LinecastAll(wp[0], wp[0] + aim * 50);

    const int border = LayerOf(EampBorder), ballLayer = LayerOf(Eampball);
    // Zero until a soap bubble has been met, then the index of that hit plus one. For the hits
    // soap, soap, ball, the first is handled as a direct contact, the second is skipped, and the
    // ball replaces the predicted cell while the ghost stays at the soap.
    int count = 0;
    for (size_t i = 0; i < UpdateHit.size(); ++i) {
        Object* o = UpdateHit[i].gameObject();
        if (!o) continue;
        Vec2 p = UpdateHit[i].point;
        foreachPoint = p;
        SetStrokePoint(kLine, 1, p);
        SetStrokePoint(kLine2_1, 1, p);
        // The two excluded borders share the layer but do not reflect as a wall; they fall through
        // to the last branch and the loop goes on.
        if (o->layer() == border && o->name() != EampGameOverBorder && o->name() != EampborderForRoundedLevels) {
            WallContact(p, o);
            break;
        }
        if (o->layer() == ballLayer || o->name() == EampTopBorder) {
            bool soap = IsSoap(o);
            if (soap && count == 0) {
                DirectContact(p, o);
                count = static_cast<int>(i) + 1;
                continue;
            }
            // Only the first soap bubble on the path shapes the preview; later ones neither end
            // the path nor change the prediction.
            if (soap) continue;
            if (count == 0) {
                DirectContact(p, o);
            } else if (o->name() == EampTopBorder) {
                // A top border behind soap moves the ghost to the new cell, unlike a ball behind
                // soap, which passes false for ShowPrefabPoint.
                SettingNextballPosition(p, true, false);
            } else {
                SettingNextballPosition2(p, false, true, false);
            }
            break;
        }
        // Anything else ends the path for now; a later contact overrides it.
        wp[1] = p;
        // No cell is searched here, so a path with only such contacts ends without a prediction.
        wp[2] = ShowLightPoint2(wp[0], p, false, true);
        ShowTargetPoint(wp[2]);
    }
    // No cell predicted for this aim: no ghost either.
    if (!previewed_ && MGameSwitch::GetIsShowPreviewPosition()) MoveGhost(GameBallPositionData::Instance().DefaultPos);
    // Laying the dots writes their positions anew, so while the aim rests they are left as they
    // are.
    if (!startAnim) GeneratePositionsPoints();
    if (action) action();
}

// Handles a contact on the border layer, top border included. It reflects twice: once without a
// target for the drawn continuation, and once with a target, following further bounces, for the
// landing. The two points can therefore differ.
void DrawLine::WallContact(Vec2 p, Object* o) {
    auto& wp = waypoints();
    if (LineTurnPointFromMouse) {
        SetStrokePoint(kLine, 1, dir);
        SetStrokePoint(kLine2_1, 1, dir);
    }
    bool top = o->name() == EampTopBorder;
    wp[1] = p;
    wp[2] = ShowLightPoint2(wp[0], p, false, true);
    // The top border is where a shot stops: the contact itself is the target.
    Vec2 t = top ? p : ShowLightPoint2(wp[0], p, true, true);
    // Every reflection overwrites these flags, so they are read after the target reflection. With
    // the top border that second call is skipped and the contact itself counts as found.
    bool found = top || lastReflectionFound;
    // In the Rounded mode the top border sends the shot back down: no cell up there is its landing,
    // also when the path reaches it after a second bounce.
    if (LevelData::Mode() == ModeGame::Rounded && (top || lastReflectionTop)) found = false;
    ShowTargetPoint(t);
    CloseTargetpoint();
    // The marker was just placed at the target, so reading it back keeps the search and the
    // visible marker on one point. Without an active marker the computed target is used.
    if (Object* marker = GetmTargetPoint()) t = marker->transform()->position();
    // A reflection that meets nothing, or the Rounded top border, gives no target: no cell is
    // predicted for it, not even the one beside a soap bubble that the path passed on its way (the
    // shot bursts that bubble and flies on).
    if (found) {
        if (top) SettingNextballPosition2(t, LevelData::Mode() == ModeGame::Rounded, true, true);
        else SettingNextballPosition2(t, true, true, true);
    } else {
        GameBallPositionData::Instance().SetmNextBall(nullptr);
        previewed_ = false;
    }
    TargetIsTopborder = false;

    // Read from the stroke and not from the contact, so the continuation joins whatever was
    // written there: the contact, the touch point, or the origin while the strokes are collapsed.
    Vec3 from = StrokePoint(kLine, 1);
    for (int s : {kLine2, kLine2_2})
        if (engine::LineRenderer* l = GetList_LR()[s]) l->SetPosition(0, from);
    SetStrokePoint(kLine2, 1, wp[2]);
    SetStrokePoint(kLine2_2, 1, wp[2]);
    if (!top) UpdateLine(GetList_LR()[kLine2_2]);
    // Copied after the trimming, so that both continuation strokes end at the same shortened
    // point.
    if (engine::LineRenderer* l2 = GetList_LR()[kLine2])
        if (engine::LineRenderer* l22 = GetList_LR()[kLine2_2]) {
            l2->SetPosition(0, l22->GetPosition(0));
            l2->SetPosition(1, l22->GetPosition(1));
        }
}

// Ends the path at the contact. With the last two waypoints equal, the second leg has length 0 and
// LayDots places nothing on it, since even the first dot needs 0 < 0.
void DrawLine::DirectContact(Vec2 p, Object* o) {
    auto& wp = waypoints();
    SetStrokePoint(kLine, 1, p);
    SetStrokePoint(kLine2_1, 1, p);
    wp[1] = wp[2] = p;
    Vec3 from = StrokePoint(kLine, 1);
    Vec2 end = wp[1] + (wp[2] - wp[1]).Normalized() * 0.1f;
    for (int s : {kLine2, kLine2_2}) {
        if (engine::LineRenderer* l = GetList_LR()[s]) l->SetPosition(0, from);
        SetStrokePoint(s, 1, end);
    }
    ShowTargetPoint(p);
    ShowTargetPoint();
    bool top = o->name() == EampTopBorder;
    // Leaving before the search means that this contact predicts no cell; unless an earlier soap
    // contact did, the caller parks the ghost.
    if (top && LevelData::Mode() == ModeGame::Rounded) return;  // the shot bounces back from there
    SettingNextballPosition(p, top, false);
}

Vec2 DrawLine::ShowLightPoint2(Vec2 starPoint, Vec2 middlePoint, bool CountTargetPoint, bool IsXAxle) {
    return Reflect(starPoint, middlePoint, CountTargetPoint, IsXAxle, 0);
}

// Mirrors the start point and casts 10 units from the wall toward the mirror image. With s = (0,
// 0), m = (3, 4) and isXAxle, the mirror is (0, 4), Endpoint is (0, 8), the direction is (-0.6,
// 0.8) and the cast ends at (-3, 12). If nothing is met, the result stays m and found stays false.
Vec2 DrawLine::Reflect(Vec2 s, Vec2 m, bool withTarget, bool isXAxle, int depth) {
    Eampvector2 = {0, 0};
    Vec2 mirror = isXAxle ? Vec2(0, m.y - s.y) : Vec2(m.x - s.x, 0);
    Endpoint = s + mirror * 2;
    EndVector2 = m + (Endpoint - m).Normalized() * 10;
    std::vector<engine::RaycastHit2D> hit = engine::Physics2D::LinecastAll(m, EndVector2);
    const int border = LayerOf(EampBorder), ballLayer = LayerOf(Eampball);
    bool found = false;
    // Cleared before the loop and not after it, so a value set by a nested bounce survives the
    // return to the outer call.
    lastReflectionTop = false;
    Vec2 result = m;
    for (size_t i = 0; i < hit.size(); ++i) {
        Object* o = hit[i].gameObject();
        if (!o) continue;
        Vec2 p = hit[i].point;
        // Soap does not stop the reflected path here. The ball is recorded only for the target
        // reflection, so the drawing pass does not change it.
        if (o->layer() == ballLayer && !IsSoap(o)) {
            result = p;
            found = true;
            if (withTarget) CollisionBall(o);
            TargetIsTopborder = false;
            break;
        }
        if (o->layer() == border && o->name() == EampTopBorder) {
            result = p;
            found = true;
            TargetIsTopborder = true;
            lastReflectionTop = true;
            break;
        }
        // Only the last of the other contacts counts; the wall the cast starts on is no contact.
        if (i + 1 < hit.size() || hit[i].distance < 1e-3f) continue;
        result = p;
        found = true;
        // Only a contact more than 0.5 above the wall point counts as a further bounce. Depths 0
        // and 1 may recurse; at depth 2 the test 3 < 3 fails and the landing is reported as not
        // found.
        if (p.y - m.y > 0.5f && withTarget) {
            if (depth + 1 < kMaxBounces) {
                result = Reflect(m, p, true, true, depth + 1);
                found = lastReflectionFound;
            } else {
                found = false;  // bounced too often to say where it lands
            }
        }
        TargetIsTopborder = false;
    }
    lastReflectionFound = found;
    Eampvector2 = result;
    return result;
}

// Uses one stroke with three points and a 10-unit cast. Contacts that are neither wall nor ball
// let the loop continue, so each later contact overwrites the waypoints and the prediction until a
// wall or ball ends it.
void DrawLine::CountPointLogic() {
    if (MGameSwitch::CloseLineOnAngle()) {
        if (!LimitAngle) {
            LimitAngle = true;
            HidePoints();
        }
        return;
    }
    if (mainscript::StopControl) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    dir = cam->ScreenToWorldPoint(Vec3(engine::Input::mousePosition()));
    dir.z = 0;
    startAnim = dir == lastMousePos;
    lastMousePos = dir;
    GameBallPositionData::Instance().SetmNextBall(nullptr);
    auto& wp = waypoints();
    engine::LineRenderer* line = GetList_LR()[kLine];
    // GetList_LR set this stroke to two points; index 2 is written below and needs the third.
    if (line) line->SetPositionCount(3);
    Vec3 p0 = transform()->position();
    if (line) line->SetPosition(0, p0);
    wp[0] = p0;
    Vec2 aim = (Vec2(dir) - wp[0]).Normalized();
    const int border = LayerOf(EampBorder), ballLayer = LayerOf(Eampball);
    for (const auto& h : engine::Physics2D::LinecastAll(wp[0], wp[0] + aim * 10)) {
        Object* o = h.gameObject();
        if (!o) continue;
        if (line) line->SetPosition(1, h.point);
        bool wall = o->layer() == border && o->name() != EampGameOverBorder && o->name() != EampborderForRoundedLevels;
        if (wall) {
            engine::Log::Debug("Drawline-Border");
            if (LineTurnPointFromMouse && line) line->SetPosition(1, dir);
            wp[1] = h.point;
            wp[2] = ShowLightPoint2(wp[0], h.point, false, true);
        } else if (o->layer() == ballLayer) {
            engine::Log::Debug("Drawline-ball");
            CollisionBall(o);
            wp[1] = wp[2] = h.point;
        } else {
            engine::Log::Debug("DrawLine-else");
            wp[1] = h.point;
            wp[2] = ShowLightPoint2(wp[0], h.point, false, true);
        }
        ShowTargetPoint(wp[2]);
        SettingNextballPosition(wp[2], false, false);
        // Only a wall gives the line a bent end. For other contacts the third point falls on the
        // second, so the last segment has no length.
        if (line) line->SetPosition(2, wall ? wp[2] : wp[1]);
        if (wall || o->layer() == ballLayer) break;
    }
    if (!startAnim) GeneratePositionsPoints();
}

// ---- dots -----------------------------------------------------------------------------------

void DrawLine::GeneratePoints() {
    Vec3 at = transform()->position();
    float turn = transform()->rotation();
    for (auto* list : {&pointers, &pointers2}) {
        list->clear();
        // At the spacings used below, 20 dots reach 19 / 1.5, about 12.7 units, along the first
        // leg, and the 3 dots of the second leg stand at 0, 0.5 and 1.
        size_t n = list == &pointers ? 20 : 3;
        for (size_t i = 0; i < n; ++i) list->emplace_back(engine::Instantiate(pointer, at, turn, transform()));
    }
}

void DrawLine::HidePoints() {
    for (auto* list : {&pointers, &pointers2})
        for (auto& d : *list) ShowDot(d.get(), false);
}

// Shows the dots whose distance from the start is below the length: with length 1.9 and spacing 1
// / 1.5, those at 0, 0.67 and 1.33. It does not hide the rest, so the caller must hide all dots
// first.
void DrawLine::LayDots(std::vector<engine::Ref<Object>>& dots, Vec2 from, Vec2 to, float spacing) {
    Vec2 d = (to - from).Normalized();
    float len = (to - from).Length();
    LinePoint* prev = nullptr;
    for (size_t i = 0; i < dots.size(); ++i) {
        float along = static_cast<float>(i) * spacing;
        Object* dot = dots[i].get();
        if (!dot || !(along < len)) continue;
        ShowDot(dot, true);
        Vec2 at = from + d * along;
        dot->transform()->SetPosition(at);
        if (auto* look = dot->GetComponent<engine::SpriteRenderer>()) look->SetColor(mCol);
        auto* lp = dot->GetComponent<LinePoint>();
        if (lp) lp->startPoint = lp->nextPoint = at;
        // Chains each dot to the one laid after it. The last dot has no follower and keeps its own
        // position as nextPoint.
        if (prev && i > 0) prev->nextPoint = at;
        prev = lp;
    }
}

void DrawLine::GeneratePositionsPoints() {
    mainscript* ms = mainscript::Instance.get();
    // The dots take the colour of the loaded ball, at full opacity. With an empty slot or no
    // mainscript, the previous colour stays.
    if (Grid* slot = ms ? ms->GetBoxCatapult_Grid() : nullptr; slot && slot->Busy()) {
        mCol = BallPictureColor(slot->Busy());
        mCol.a = 1;
    }
    HidePoints();
    auto& wp = waypoints();
    LayDots(pointers, wp[0], wp[1], 1 / 1.5f);
    LayDots(pointers2, wp[1], wp[2], 0.5f);
}

// ---- the landing preview --------------------------------------------------------------------

void DrawLine::MoveGhost(Vec3 to) {
    if (Object* ghost = GetPrefabPoint()) ghost->transform()->SetPosition(to);
}

void DrawLine::SettingNextballPosition(Vec2 ve, bool IsTopBorder, bool isSoap) {
    // The plain search; a soap contact keeps the ghost where the soap bubble put it.
    SettingNextballPosition2(ve, IsTopBorder, false, !isSoap);
}

// Every prediction passes through here. The search runs even when the preview display is off,
// because the shot uses the stored cell; only the ghost depends on the display switch. A missing
// cell parks the ghost whatever ShowPrefabPoint says.
void DrawLine::SettingNextballPosition2(Vec2 ve, bool IsTopBorder, bool isSoap, bool ShowPrefabPoint) {
    previewed_ = true;
    GameBallPositionData& gd = GameBallPositionData::Instance();
    Object* cell = gd.GetmMesh(ve, IsTopBorder, isSoap);
    EampMesh = cell;
    if (IsTopBorder) ClealEffectPostion();
    else if (cell && BoostMaskContral::GetBoostType() == BoostType::ColorBallBoost) ShowColorArea(cell);
    if (!MGameSwitch::GetIsShowPreviewPosition()) return;
    if (!cell) MoveGhost(gd.DefaultPos);
    else if (ShowPrefabPoint) MoveGhost(cell->transform()->position());
}

void DrawLine::ResetNextBall() {
    GameBallPositionData& gd = GameBallPositionData::Instance();
    // Must come before the next call, which can move the ghost and so lose the position being
    // saved.
    if (Object* ghost = GetPrefabPoint()) gd.SetNextBallPos(ghost->transform()->position());
    SettingNextballPosition({defaultpos.x, defaultpos.y}, false, false);
    PeopleContranl::SettingPeopleStatue(PeopleStatue::Look1_3, true);
}

// Parks all markers, then puts one on each neighbouring cell. Cells beyond the number of markers
// get none, and spare markers stay parked, so no marker remains from the previous cell.
void DrawLine::ShowColorArea(Object* cell) {
    Object* area = GetEffectAreaShow();
    if (!area) return;
    IsClean = false;
    for (engine::Transform* t : area->transform()->children()) t->SetLocalPosition(EffecetBallDefaultPos);
    GameBallPositionData& gd = GameBallPositionData::Instance();
    std::vector<Object*> list = gd.GetNearMesh(cell->transform()->position(), ColorBallDis, 19);
    EffectList.assign(list.begin(), list.end());
    int n = area->transform()->childCount();
    for (size_t i = 0; i < list.size() && static_cast<int>(i) < n; ++i) {
        Object* marker = area->transform()->GetChild(static_cast<int>(i))->gameObject();
        Grid* g = gd.GetMeshGrid(list[i]);
        // Occupied cells get the opaque colour, while empty ones get alpha 0 and are marked
        // invisibly.
        SetEffectballSprienter(marker, g && g->Busy());
        marker->transform()->SetPosition(list[i]->transform()->position());
    }
}

void DrawLine::ClealEffectPostion() {
    // ShowColorArea clears this flag, so repeated calls do not search for or move the markers
    // again until an area has been shown.
    if (IsClean) return;
    IsClean = true;
    if (Object* area = GetEffectAreaShow())
        for (engine::Transform* t : area->transform()->children()) t->SetLocalPosition(EffecetBallDefaultPos);
}

// The sprite sits on the first child of the marker, so a marker without children is left alone.
void DrawLine::SetEffectballSprienter(Object* key, bool Show) {
    if (!key || key->transform()->childCount() == 0) return;
    if (auto* look = key->GetChild(0)->GetComponent<engine::SpriteRenderer>()) look->SetColor(Show ? Color_1 : Color_0);
}

Object* DrawLine::GetPrefabPoint() {
    if (!mPrefabPoint)
        if (Object* meshes = engine::Find(scene_names::kMeshes)) mPrefabPoint = meshes->Find("PrefabPoint");
    return mPrefabPoint.get();
}

// Null means either missing or inactive, and callers treat both as no marker. The handle is kept
// while inactive, so it works again once reactivated.
Object* DrawLine::GetmTargetPoint() {
    if (!mTargetPoint) mTargetPoint = engine::Find("Vfx_LaunchEffect_Target");
    if (!mTargetPoint || !mTargetPoint->activeInHierarchy()) {
        engine::Log::Debug("this is null or UnActive");
        return nullptr;
    }
    return mTargetPoint.get();
}

std::vector<engine::ParticleSystem*> DrawLine::GetmTargetPointPS() {
    std::vector<engine::ParticleSystem*> out;
    if (Object* marker = GetmTargetPoint())
        for (engine::Transform* t : marker->transform()->children())
            if (auto* ps = t->gameObject()->GetComponent<engine::ParticleSystem>()) out.push_back(ps);
    return out;
}

Object* DrawLine::GetEffectAreaShow() {
    if (!mEffectAreaShow) mEffectAreaShow = engine::Find("EffectAreaShow");
    return mEffectAreaShow.get();
}

void DrawLine::ShowTargetPoint(Vec2 mpos) {
    if (Object* marker = GetmTargetPoint()) marker->transform()->SetPosition({mpos.x, mpos.y, 0});
}

void DrawLine::ShowTargetPoint() {
    // The flag makes Play run once per change to a direct contact, not on each aiming frame;
    // CloseTargetpoint clears it when a wall contact follows.
    if (!MGameSwitch::GetIsShowPreviewPosition() || HadShowTargetPoint) return;
    HadShowTargetPoint = true;
    for (engine::ParticleSystem* ps : GetmTargetPointPS()) ps->Play();
}

void DrawLine::CloseTargetpoint() {
    if (!MGameSwitch::GetIsShowPreviewPosition() || !HadShowTargetPoint) return;
    HadShowTargetPoint = false;
    for (engine::ParticleSystem* ps : GetmTargetPointPS()) ps->Stop();
}

// Touches only the static state. DrawLineUp stays false until Start sets it on the next instance,
// and the emptied handle forces a new lookup.
void DrawLine::Reset() {
    DrawLineUp = false;
    g_line.reset();
}
