/*
 * Records which bubble a field cell or launcher slot holds and keeps the launcher loaded. Each
 * frame an empty catapult takes the second slot's bubble, and both slots hold it until it has
 * moved away; the second slot then lets go and makes the next one if its counter and the moves
 * left allow. Field cells get their bubble through Busy(value) or by contact and drop out of the
 * frame updates. Changes of the held bubble go through Hold, so that the shared change counter
 * stays right for caches.
 */
#include "field/Grid.h"
#include "play/ShotBallBGAnimation.h"

#include "field/GameTopStarManager.h"

#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "field/BallString.h"
#include "field/ColorBallScript.h"
#include "field/GameWeight.h"
#include "field/FieldPhysics.h"
#include "field/GameLayers.h"
#include "field/LevelData.h"
#include "field/ball.h"
#include "field/bouncer.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "progress/GetGameData.h"
#include "progress/mFunctionManager.h"
#include "shared/SceneNames.h"

namespace {

// A trigger makes no solid contact, and it is solid contacts that lead to Capture, so a waiting
// launcher bubble is not taken by a cell it overlaps.
void MakeTrigger(engine::Object* b) {
    if (auto* circle = b ? b->GetComponent<engine::CircleCollider2D>() : nullptr) circle->SetTrigger(true);
}

/// Drawing orders of a bubble and of its face "chi".
void SetOrders(engine::Object* b, int body, int face) {
    if (auto* r = b->GetComponent<engine::SpriteRenderer>()) r->sortingOrder = body;
    if (engine::Object* chi = b->Find(scene_names::kBallFace))
        if (auto* r = chi->GetComponent<engine::SpriteRenderer>()) r->sortingOrder = face;
}

/// Copies a bubble's sprite and face sprite onto the display at `path` under "MainCameraObject"
/// (found while hidden too) and its child "chi".
void CopyLook(engine::Object* b, const std::string& path) {
    engine::Object* holder = engine::Find(scene_names::kMainCameraObject);
    engine::Object* display = holder ? holder->Find(path) : nullptr;
    if (!display) return;
    auto copy = [](engine::Object* from, engine::Object* to) {
        auto* src = from ? from->GetComponent<engine::SpriteRenderer>() : nullptr;
        auto* dst = to ? to->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (src && dst) dst->sprite = src->sprite;
    };
    copy(b, display);
    copy(b->Find(scene_names::kBallFace), display->Find(scene_names::kBallFace));
}

// True for a bubble held by the catapult or the second slot; boxFirst is not asked.
bool InLauncher(const engine::Object* b) {
    mainscript* m = mainscript::Instance;
    if (!m) return false;
    Grid* catapult = m->GetBoxCatapult_Grid();
    Grid* second = m->GetBoxSecond_Grid();
    return (catapult && catapult->Busy() == b) || (second && second->Busy() == b);
}

void SetShown(engine::Object* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

engine::Object* CatapultBall() {
    if (mainscript::Instance)
        if (Grid* g = mainscript::Instance->GetBoxCatapult_Grid()) return g->Busy();
    return nullptr;
}

}  // namespace

const std::string& Grid::GetName() {
    if (!named_) {
        mName = gameObject()->name();
        named_ = true;
    }
    return mName;
}

// Settled once from the cached name, so renaming the object later changes nothing; a name that is
// none of the three slots means a field cell.
Grid::Slot Grid::slot() {
    if (slot_ == Slot::Unknown) {
        const std::string& n = GetName();
        slot_ = n == scene_names::kBoxCatapult ? Slot::Catapult : n == scene_names::kBoxSecond ? Slot::Second : n == scene_names::kBoxFirst ? Slot::First : Slot::Field;
    }
    return slot_;
}

void Grid::Busy(engine::Object* value) {
    if (!value) return;
    // Must come before InLauncher, which asks the slots what they hold: a bubble just put into a
    // launcher slot would otherwise get the field's drawing orders 6 and 7.
    Hold(value);
    ball* b = value->GetComponent<ball>();
    if (b && !b->NotSorting) {
        if (!InLauncher(value)) SetOrders(value, 6, 7);
        b->mesh = gameObject();
        if (value->CompareTag(BallString::BallTagString_centerball)) SetOrders(value, 0, 101);
    }
    if (!b) return;
    // The mark passes both ways: a top cell makes its bubble a target, and a target bubble turns
    // the cell it enters into a top cell, recorded as having no star.
    if (IsTopBox) {
        b->isTarget = true;
    } else if (b->isTarget) {
        IsTopBox = true;
        GameTopStarManager::Instance().SetDicTopIsHaveStart(this, false);
    }
}

void Grid::CouldCreatBall(bool value) {
    if (mCreatball > 1) IsCouldCreatBall = value;
}

bool Grid::StateMakesBalls() {
    GameState s = GamePlay::GameStatus();
    return s == GameState::Playing || s == GameState::Win || s == GameState::WaitForTarget2;
}

// Goes around the mCreatball count, the moves left and the colour weights that UpdateSecond heeds;
// only the game state can refuse it.
void Grid::BoxSecondCreatBall() {
    if (!StateMakesBalls() || !mainscript::Instance) return;
    Hold(mainscript::Instance->createFirstBall(transform()->position()));
    MakeTrigger(busy.get());
}

engine::Object* Grid::CreatTopStar() { return engine::Instantiate("Prefabs/TargetStar", transform()->position(), 0); }

engine::Object* Grid::GetShotBallBG1() {
    if (!ShotBallBG1) ShotBallBG1 = engine::Find("MainCameraObject/ShotBallBGAnimation/BG");
    return ShotBallBG1.get();
}

engine::Object* Grid::GetShotBallBG2() {
    if (!ShotBallBG2) ShotBallBG2 = engine::Find("MainCameraObject/ShotBallBGAnimation/BG2");
    return ShotBallBG2.get();
}

void Grid::Start() {
    if (slot() == Slot::Catapult) {
        engine::Object* battery = engine::Find("MainCameraObject/Background/Battery");
        mChangeAni = engine::Instantiate("GameAnimaionPrefab/ChangeAni", battery ? battery->transform() : nullptr);
    }
}

void Grid::Update() {
    if (waitForAnim) return;
    Slot kind = slot();
    if (kind == Slot::Field) {
        SetUpdating(false);  // a cell of the field stays one: its Update never has anything to do
        return;
    }
    // Refilling comes first, and busy is read again below, so a bubble taken in this frame is also
    // checked in this frame.
    if (!busy) {
        if (kind == Slot::Catapult) UpdateCatapult();
        if (kind == Slot::Second) UpdateSecond();
    }
    if (engine::Object* b = busy.get()) {
        engine::Vec3 at = transform()->position();
        if (kind == Slot::Catapult) {
            ball* c = b->GetComponent<ball>();
            // A bubble with setTarget is simply let go. One that fell, left the launcher layer or
            // has no ball component goes through LoseLauncherBubble, which can end the level.
            if (c && c->setTarget) Hold(nullptr);
            else if (!c || c->HadFall || b->layer() != GameLayers::Launcher) LoseLauncherBubble();
        } else if (kind == Slot::First) {
            if (engine::Vec3::Distance(b->transform()->position(), at) > 2) Hold(nullptr);
        } else if (kind == Slot::Second) {
            // Until the bubble is more than 0.9 away the slot counts as full, so no new bubble
            // appears on top of one still leaving for the catapult.
            if (engine::Vec3::Distance(b->transform()->position(), at) > 0.9f) Hold(nullptr);
        }
    }
}

void Grid::LoseLauncherBubble() {
    // The slot holds a bubble that is no longer the player's (pushed out and fallen, or a field
    // bubble that settled in its place): kept, no shot would ever be possible again.
    Hold(nullptr);
    engine::Vec3 at = transform()->position();
    bool fieldAtLauncher = false;
    // Bubbles already being destroyed are passed over; they must not cost the player the level.
    for (engine::Object* o : FieldPhysics::OverlapCircleAll(at, 0.9f, GameLayers::Mask(GameLayers::Ball)))
        if (!o->destroying()) fieldAtLauncher = true;
    // The win and lose sequences send the launcher bubbles off themselves.
    if (GamePlay::GameStatus() != GameState::Playing) return;
    if (fieldAtLauncher) {
        // The field has grown down to the launcher: the level is lost.
        GamePlay::GameStatus(GameState::GameOver);
        return;
    }
    // Otherwise the launcher reloads from the second slot, which makes a bubble if it has none.
    Grid* second = boxSecond ? boxSecond->GetComponent<Grid>() : nullptr;
    // A second slot that still has a bubble needs no help: the catapult is empty now, and
    // UpdateCatapult takes that bubble on a later frame.
    if (second && !second->Busy()) second->BoxSecondCreatBall();
}

void Grid::UpdateCatapult() {
    Grid* second = boxSecond ? boxSecond->GetComponent<Grid>() : nullptr;
    if (engine::Object* next = second ? second->Busy() : nullptr) {
        // Hold instead of Busy(next) leaves the bubble's mesh and target mark alone; its drawing
        // orders are set below.
        Hold(next);
        if (auto* move = next->GetComponent<bouncer>()) move->bounceToCatapult(transform()->position());
        // The launcher glow follows the state: Playing, the bubble's tint after 0.3 s; Pause, as
        // it is; otherwise closed.
        if (ShotBallBGAnimation* bg = ShotBallBGAnimation::GetShotBallBG()) {
            GameState s = GamePlay::GameStatus();
            if (s == GameState::Playing) bg->ShowBallBGAnimation(next->tag(), 0.3f);
            else if (s != GameState::Pause) bg->CloseBallBGAnimation();
        }
        SetOrders(next, 100, 101);
    }
    SetShown(GetShotBallBG1(), LevelData::LimitAmount() >= 1);
}

void Grid::UpdateSecond() {
    if (!StateMakesBalls()) return;
    // The last move belongs to the catapult's bubble: with 1 left nothing is made here and the
    // background is hidden, with 2 left one more bubble may come.
    if (LevelData::LimitAmount() <= 1) {
        SetShown(GetShotBallBG2(), false);
        return;
    }
    if (!IsCouldCreatBall || !mainscript::Instance) return;
    // The first two bubbles, one for each slot, come freely. The second one closes the flag, and
    // from then on each bubble made here needs a CouldCreatBall(true) first.
    if (++mCreatball >= 2) IsCouldCreatBall = false;
    Hold(mainscript::Instance->createFirstBall(transform()->position()));
    // The colour just handed out weighs less for the next ones.
    if (engine::Object* made = busy.get())
        if (auto* look = made->GetComponent<ColorBallScript>())
            if (auto kind = GameWeight::TypeChange(look->mainColor)) GameWeight::Instance().WeightUpdate(*kind);
    MakeTrigger(busy.get());
    SetLevelSerialNumberBall();
    SetShown(GetShotBallBG2(), true);
}

void Grid::SetLevelSerialNumberBall() {
    if (GetName() != Str_boxSecond) return;
    ++BoxSecondNumber;
    switch (GetGameData::GetOpeningLevel()) {
        case 1: SettingSerialNumberBall(BallColor::green, BallColor::blue); break;
        case 2:
        case 3: SettingSerialNumberBall(BallColor::yellow, BallColor::blue); break;
        case 41: SettingSerialNumberBall(BallColor::blue, BallColor::red); break;
        case 61: SettingSerialNumberBall(BallColor::red, BallColor::yellow); break;
        case 76: SettingSerialNumberBall(BallColor::red, BallColor::blue); break;
        default: break;
    }
}

// Acts on the first bubble of the second slot only. The colours are set 0.3 s later on whatever
// the two slots hold by then: on level 1, green in the catapult and blue behind it. The catapult
// is coloured last, so its colour wins if both slots still hold the same bubble.
void Grid::SettingSerialNumberBall(BallColor catapultColor, BallColor secondColor) {
    if (BoxSecondNumber != 1) return;
    // The action runs later, when the level may have been left; the reference lets it notice that
    // this slot is gone.
    engine::Ref<Grid> self = this;
    StartCoroutine(mFunctionManager::IE_delayAction(
        [self, catapultColor, secondColor] {
            if (!self) return;
            if (engine::Object* mine = self->Busy())
                if (auto* look = mine->GetComponent<ColorBallScript>()) look->SetColor(secondColor);
            if (engine::Object* shot = CatapultBall())
                if (auto* look = shot->GetComponent<ColorBallScript>()) look->SetColor(catapultColor);
            // The start animation's display shows the catapult bubble.
            if (engine::Object* shot = CatapultBall()) CopyLook(shot, "Vfx_GamesStart/New Sprite");
        },
        0.3f));
}

// The first bubble to touch an empty cell is kept, and later contacts change nothing. Only the
// hold is recorded here: mesh, drawing orders and target marks are left to Busy(value).
void Grid::Capture(const engine::Collision2D& collision) {
    engine::Object* other = collision.gameObject;
    if (!busy && other && other->name().find("ball") != std::string::npos) Hold(other);
}

// A swap cut short by leaving the level would keep every launcher slot from refilling.
void Grid::Reset() {
    waitForAnim = false;
}
