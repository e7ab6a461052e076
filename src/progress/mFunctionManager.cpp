/*
 * Keeps one lasting hub component and the play-wide services around it: delayed actions, the
 * star's flight to the HUD, the HUD counters and the look of a boosted shot. The boost effect is a
 * small state machine in static fields: a setter stores the effect object, another dresses the
 * scene for it, GameEffectAdd hands the effect to the shot bubble and queues its end, and
 * InvokeLogic runs that end, which returns the state to None. The counters keep the values they
 * last wrote in the hub instance, so a newly made hub starts them over.
 */
#include "progress/mFunctionManager.h"

#include "engine/animation.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/skeleton.h"
#include "engine/text.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "field/BallString.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "play/AudioManager.h"
#include "play/GamePlay.h"
#include "play/PeopleContranl.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "progress/TextureManager.h"
#include "shared/SceneNames.h"

namespace {
engine::Ref<mFunctionManager> g_instance;
engine::Ref<TextureManager> g_textures;
}

// The string must stay equal to the one GameEffectAdd passes to Invoke, since the delayed call is
// made by name.
void mFunctionManager::Awake() {
    RegisterMethod("InvokeLogic", [this] { InvokeLogic(); });
}

mFunctionManager* mFunctionManager::Instance() {
    if (!g_instance) {
        engine::Object* obj = engine::CreateObject("mFunctionManager");
        g_instance = obj->AddComponent<mFunctionManager>();
        engine::DontDestroyOnLoad(obj);
        // Looked up only in the call that makes the hub. If no map is loaded at that moment, later
        // calls do not try again.
        if (!mLevelsMap)
            if (engine::Object* map = engine::Find(scene_names::kLevelsMap)) mLevelsMap = map;
    }
    return g_instance.get();
}

// Both parameters are taken by value, so they live in the coroutine's frame across the waits.
// Whatever the action captures by pointer or reference must still be valid when it runs.
engine::Routine mFunctionManager::IE_delayAction(std::function<void()> action, float delayTime) {
    co_await engine::WaitForSeconds(delayTime);
    if (action) action();
    co_await engine::NextFrame();
}

engine::WaitForSeconds mFunctionManager::GetDelayTime(float time) {
    // try_emplace builds a wait only when this exact float is not a key yet. The caller gets a
    // copy, so the entry in the map stays as it was made.
    return Dic_delaytime.try_emplace(time, time).first->second;
}

void mFunctionManager::DestroyGameObjcet(engine::Object* obj, float delayTime) {
    if (obj) engine::Destroy(obj, delayTime);
}

// Only a successful look-up is kept. While the canvas or its component is missing, each call
// searches again, so an early call does no lasting harm.
TextureManager* mFunctionManager::GetTexturemanager() {
    if (!g_textures)
        if (engine::Object* canvas = engine::Find(scene_names::kUIManage)) g_textures = canvas->GetComponent<TextureManager>();
    return g_textures.get();
}

int mFunctionManager::GetOpenLevel() { return engine::Settings::GetInt("OpenLevel", 0); }

namespace {

/// The launcher character's hand, where the star effect starts; none without the character.
engine::Object* CharacterHand() {
    engine::Object* outer = engine::Find(scene_names::kCanvasOut);
    engine::Object* people = outer ? outer->Find(scene_names::kPeople) : nullptr;
    if (!people) return nullptr;
    // Depth-first search with a stack of its own, starting at the character itself. The child
    // pushed last is visited first: with children A and B, the whole of B is searched before A,
    // which decides the match if the name occurs twice.
    std::vector<engine::Transform*> open{people->transform()};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        if (t->gameObject()->name() == "hand_21") return t->gameObject();
        for (engine::Transform* c : t->children()) open.push_back(c);
    }
    return nullptr;
}

/// The star effect waits a second on the hand, unseen, then grows to twice its size as it sets
/// off to the target, shrinks back on the way and is gone as it arrives; `action` runs then.
engine::Routine StarFlight(engine::Ref<engine::Object> effect, engine::Ref<engine::Object> target,
                           std::function<void()> action) {
    // Zero scale hides the star while it stays a child of the hand, so it still follows the
    // character during the wait.
    if (effect) effect->transform()->SetLocalScale({0, 0, 0});
    co_await engine::WaitForSeconds(1);
    // The handles are tested again after each wait, because the objects may be destroyed while the
    // routine is suspended. The sound and the action go ahead even when the star is gone.
    if (effect) {
        engine::Transform* t = effect->transform();
        if (engine::Object* canvas = engine::Find(scene_names::kCanvas)) t->SetParent(canvas->transform(), false);
        // Without a target the star moves to where it already is, so it only grows and shrinks in
        // place and the timing stays the same.
        engine::Tween::Move(t, target ? target->transform()->position() : t->position(), 1);
        engine::Tween::Rotate(t, 0, 1);
        engine::Tween::Scale(t, 2, 0.3f);
    }
    AudioManager::GetAudio().PlaySound(AudioEnum::clearTop);
    // The two waits, 0.3 s and 0.7 s, add up to the 1 s of the move, and with the first second
    // they make the 2 s promised to callers. Change the durations together, or the action no
    // longer falls on the arrival.
    co_await engine::WaitForSeconds(0.3f);
    if (effect) {
        engine::Tween::Scale(effect->transform(), 1, 0.7f);
        engine::Destroy(effect.get(), 0.7f);
    }
    co_await engine::WaitForSeconds(0.7f);
    if (action) action();
}

}  // namespace

// The routine runs on the hub, which outlives scene loads, so `action` can run after the level
// that asked for it is gone. Its captures have to allow for that.
void mFunctionManager::PeopleContral_playStartFly(engine::Object* target, std::function<void()> action) {
    PeopleContranl::SettingPeopleStatue(PeopleStatue::Reward, true);
    // Without the character's hand the star sets off from the launcher.
    engine::Object* from = CharacterHand();
    if (!from)
        if (mainscript* ms = mainscript::Instance.get()) from = ms->boxCatapult.get();
    engine::Object* effect = engine::Instantiate(kStarFlyEffect, from ? from->transform() : nullptr);
    Instance()->StartCoroutine(StarFlight(effect, target, std::move(action)));
}

// ---- HUD counters ------------------------------------------------------------------------------

namespace {

/// Writes `value` when it differs from `last` or the label is new to the counter; true when written.
bool WriteIfChanged(engine::Text* label, engine::Ref<engine::Text>& lastLabel, int value, int& last) {
    // A missing label leaves `last` alone, so the change is still pending and gets written once a
    // label is there.
    if (!label) return false;
    // Both must match to skip the write. With 3 stored and 3 coming in, a freshly loaded label is
    // still filled in, since it is not the one written before.
    if (value == last && lastLabel.get() == label) return false;
    last = value;
    lastLabel = label;
    label->text = std::to_string(value);
    return true;
}

// Inclusive: 5 moves left already give the warning look, 6 do not.
constexpr int kLowMoves = 5;

}  // namespace

void mFunctionManager::Counter_Update_Move(engine::Text* label) {
    if (!label) return;
    EampLimitAmount = LevelData::LimitAmount();
    // The amounts are compared as floats, while the text below shows the whole part only.
    if (EampLimitAmount != mLinitAmount || moveLabel_.get() != label) {
        mLinitAmount = EampLimitAmount;
        moveLabel_ = label;
        label->text = std::to_string(static_cast<int>(EampLimitAmount));
    }
    // Called even when the number is unchanged, because the game status and the pulse can change
    // without a move being spent.
    LowMovesLook(label);
}

void mFunctionManager::LowMovesLook(engine::Text* label) {
    auto* pulse = label->GetComponent<engine::Animation>();
    // Leaving the Playing state also lands here, so the red look and the pulse end with the level
    // even if few moves are left.
    if (LevelData::LimitAmount() > kLowMoves || GamePlay::GameStatus() != GameState::Playing) {
        label->SetColor(engine::Color::White());
        if (pulse) pulse->Stop();
        return;
    }
    SadLook();
    label->SetColor({1, 0.15f, 0.15f, 1});
    // The pulse doubles as the memory that the alert has sounded: while it plays, neither is
    // started again. If it stops with the moves still low, the next call starts both. A label
    // without an Animation turns red silently.
    if (pulse && !pulse->isPlaying()) {
        pulse->Play();
        AudioManager::GetAudio().PlaySound(AudioEnum::alert_show);
    }
}

void mFunctionManager::SadLook() {
    // The first time; after that only once the character has finished a look other than this one.
    if (IsUpdate) {
        // From the second request on, three cases hold it back: no character, the sad look already
        // being the last one asked for, or another look still playing. This keeps the per-frame
        // calls from asking over and over.
        engine::Armature* character = PeopleContranl::Armature();
        if (!character || PeopleContranl::LastAnimation() == Sad || !character->isCompleted()) return;
    }
    IsUpdate = true;
    PeopleContranl::SettingPeopleStatue2(PeopleStatue::Sad, 1, nullptr);
}

void mFunctionManager::Counter_Update_Score(engine::Text* label) {
    if (!label) return;
    EampScore = mainscript::Score();
    // Traced with 1000 shown and a score of 1250: behind is 250, a step of 120 gives 1120, then
    // behind is 130 and the next call shows 1250. A step is below 200 and taken only from 200 up,
    // so it cannot overshoot. A score that dropped makes this negative, and the lower value is
    // shown at once.
    const int behind = EampScore - mScore;
    if (behind == 0) {
        // Nothing to roll, but a label new to the counter still needs its first text.
        if (scoreLabel_.get() != label) WriteIfChanged(label, scoreLabel_, EampScore, mScore);
        return;
    }
    // Far behind, the shown score climbs by 50 to 199 a frame; near, it lands at once.
    if (behind >= 200) mScore += engine::Random::Range(50, 200);
    else mScore = EampScore;
    scoreLabel_ = label;
    label->text = std::to_string(mScore);
}

// The field is refreshed before the label is looked at, so it is current even when the label is
// missing.
void mFunctionManager::Counter_Update_Level(engine::Text* label) {
    EampOpenLevel = GetOpenLevel();
    WriteIfChanged(label, levelLabel_, EampOpenLevel, mOpenLevel);
}

void mFunctionManager::Counter_Update_Lifes(engine::Text* label) {
    EampLife = InitScript::GetLife();
    WriteIfChanged(label, lifeLabel_, EampLife, mLife);
}

void mFunctionManager::UpdateUIGems(engine::Text* label) {
    EampGameGems = InitScript::Gems;
    WriteIfChanged(label, gemLabel_, EampGameGems, UIGameGems);
}

// Goes through Instance(), so asking before the hub exists makes one and returns 0.
int mFunctionManager::GetMscore() { return Instance()->mScore; }

// Clears the fields directly and not through the None case of the setter, so no tween, pose or
// scene look-up happens here. An end already scheduled finds InvokeAction empty and does nothing.
void mFunctionManager::LevelReset() {
    mGameEffecting = GameEffectType::None;
    mGameEffect.reset();
    ListBalls.clear();
    InvokeAction = nullptr;
    mScenseBG.reset();
    ScenseBGParent.reset();
    mBackgroub.reset();
    WillCollision.reset();
}

// With g_instance empty the next Instance() call makes a new hub, whose counters begin at their
// field defaults.
void mFunctionManager::Reset() {
    LevelReset();
    mLevelsMap.reset();
    Ball_chi_OddNumber = false;
    g_instance.reset();
    g_textures.reset();
}

// ---- the boost effect of an armed colour or fire ball -----------------------------------------

namespace {

using engine::Object;
using Effect = mFunctionManager::GameEffectType;

constexpr float kFade = 0.35f;

/// The character's pose for a boost: after the look it may still be playing.
void Pose(PeopleStatue statue) { PeopleContranl::SettingPeopleStatue(statue, std::function<void()>{}); }

// Missing objects and objects without a particle system are passed over, so the loops below can
// hand in children unchecked.
void PlayParticles(Object* o, bool play) {
    if (auto* ps = o ? o->GetComponent<engine::ParticleSystem>() : nullptr) play ? ps->Play(false) : ps->Stop(false);
}

/// The fire backdrop's particles: on all its children but the last two (its pictures).
void FireParticles(Object* fire, bool play) {
    if (!fire) return;
    // Five children give indices 0 to 2. The count is a signed int, so with fewer than two
    // children the bound is negative and the loop does not run.
    int n = fire->transform()->childCount();
    for (int i = 0; i < n - 2; ++i) PlayParticles(fire->GetChild(i), play);
}

/// The colour backdrop's particles: on every grandchild, but the first of each child after the
/// first (those are pictures).
void ColourParticles(Object* colour, bool play) {
    if (!colour) return;
    for (int i = 0; i < colour->transform()->childCount(); ++i) {
        Object* child = colour->GetChild(i);
        // With two children of three grandchildren each, this reaches 0, 1 and 2 of the first
        // child but only 1 and 2 of the second.
        for (int j = (i == 0 ? 0 : 1); j < child->transform()->childCount(); ++j) PlayParticles(child->GetChild(j), play);
    }
}

// Searched on each call and not cached, so it follows scene changes; null when a link of the chain
// is missing.
engine::SpriteRenderer* Tint() {
    Object* outer = engine::Find(scene_names::kCanvasOut);
    Object* tint = outer ? outer->Find(scene_names::kBallEffectBG) : nullptr;
    return tint ? tint->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void FadeTint(engine::Color to) {
    if (engine::SpriteRenderer* tint = Tint()) engine::Tween::ColorTo(tint, to, kFade);
}

Object* Backdrop(const char* group) {
    Object* bg = mFunctionManager::GetBackgroub();
    return bg ? bg->Find(group) : nullptr;
}

engine::SpriteRenderer* BackdropPicture(const char* group, const char* picture) {
    Object* g = Backdrop(group);
    Object* pic = g ? g->Find(picture) : nullptr;
    return pic ? pic->GetComponent<engine::SpriteRenderer>() : nullptr;
}

engine::Object* LauncherBall() {
    mainscript* ms = mainscript::Instance.get();
    Grid* cat = ms ? ms->GetBoxCatapult_Grid() : nullptr;
    return cat ? cat->Busy() : nullptr;
}

/// The end of a boosted shot's effect: the backdrop fades, its particles stop, the character
/// rests, and the running effect is None again.
void EndEffect(bool fire) {
    // The fade and the particle stop work through the two static fields, so they must come before
    // the resets below.
    if (engine::SpriteRenderer* bg = mFunctionManager::mScenseBG.get()) engine::Tween::ColorTo(bg, mFunctionManager::CloseColor, kFade);
    if (fire) FireParticles(mFunctionManager::ScenseBGParent.get(), false);
    else ColourParticles(mFunctionManager::ScenseBGParent.get(), false);
    Pose(fire ? PeopleContranl::FireballStatueStop : PeopleContranl::ColorballStatueStop);
    mFunctionManager::mScenseBG.reset();
    mFunctionManager::ScenseBGParent.reset();
    // Besides the state, this call points both fields at the colour backdrop again, so they are
    // not left empty after the end of an effect.
    mFunctionManager::GetmGameEffecting(Effect::None);
}

}  // namespace

engine::Object* mFunctionManager::GetBackgroub() {
    if (!mBackgroub)
        if (Object* holder = engine::Find(scene_names::kMainCameraObject)) mBackgroub = holder->Find(scene_names::kBackground);
    return mBackgroub.get();
}

// With the switch off the call is ignored altogether, a null value included: what was stored
// stays.
void mFunctionManager::GetGameEffect(engine::Object* value) {
    if (MGameSwitch::GetChangeBallEffect()) mGameEffect = value;
}

void mFunctionManager::GetmGameEffecting(GameEffectType value) {
    mGameEffecting = value;
    switch (value) {
        case Effect::ColorBall:
        case Effect::FireBall: {
            const bool colour = value == Effect::ColorBall;
            MGameSwitch::GetGameShowLine(true);
            mScenseBG = colour ? BackdropPicture(scene_names::kColorBallBg, scene_names::kColorBallBgSprite)
                               : BackdropPicture(scene_names::kFireBallBg, scene_names::kFireBallBgSprite);
            if (engine::SpriteRenderer* tint = Tint()) {
                // One tint renderer serves both boosts by borrowing the picture of the current
                // backdrop. Without a backdrop it fades in with the sprite it already had.
                if (mScenseBG) tint->sprite = mScenseBG->sprite;
                engine::Tween::ColorTo(tint, ShowColor, kFade);
            }
            Object* pic = mScenseBG ? mScenseBG->gameObject() : nullptr;
            Object* group = pic ? pic->parent() : nullptr;
            // The colour picture lies one level deeper than the fire picture, so its group is the
            // grandparent. ColourParticles counts on this, as it walks grandchildren.
            if (colour && group) group = group->parent();
            ScenseBGParent = group;
            if (colour) ColourParticles(group, true);
            else FireParticles(group, true);
            Pose(PeopleContranl::FireballStatueStart);
            break;
        }
        case Effect::None: {
            // Both kinds are stopped without asking which one ran, so None can be set from
            // whatever state came before.
            FireParticles(Backdrop(scene_names::kFireBallBg), false);
            Object* colour = Backdrop(scene_names::kColorBallBg);
            ColourParticles(colour, false);
            mScenseBG = BackdropPicture(scene_names::kColorBallBg, scene_names::kColorBallBgSprite);
            ScenseBGParent = colour;
            FadeTint(CloseColor);
            Pose(PeopleStatue::Respiratory);
            MGameSwitch::GetGameShowLine(false);
            if (Object* canvas = engine::Find(scene_names::kCanvas))
                if (Object* mask = canvas->Find(scene_names::kBoostMask)) mask->SetActive(false);
            break;
        }
        // The three enumerators are handled above, so only a value cast from some other integer
        // gets here.
        default: MGameSwitch::GetGameShowLine(false); break;
    }
}

void mFunctionManager::AddOrderLayer(engine::Object* mTrans, int layer) {
    if (!mTrans) return;
    if (auto* r = mTrans->GetComponent<engine::Renderable>()) r->sortingOrder = layer;
}

void mFunctionManager::UpdateLayerGameEffect() {
    Object* fx = GetGameEffect();
    Object* launcher = LauncherBall();
    auto* look = launcher ? launcher->GetComponent<engine::SpriteRenderer>() : nullptr;
    // The orders below are relative to the launcher bubble's sprite, so without that sprite there
    // is nothing to sort against.
    if (!fx || !look) return;
    const int o = look->sortingOrder;
    if (mGameEffecting == Effect::ColorBall) {
        // With the bubble at order 10, child 0 gets 10, child 1 gets 11 and the others go behind
        // at 9.
        for (int i = 0; i < fx->transform()->childCount(); ++i) AddOrderLayer(fx->GetChild(i), i == 0 ? o : i == 1 ? o + 1 : o - 1);
    } else if (mGameEffecting == Effect::FireBall) {
        if (Object* bg = fx->Find("BG")) {
            // With the bubble at 10, the backdrop gets 11, and its first child and "Core" get 12.
            AddOrderLayer(bg, o + 1);
            if (bg->transform()->childCount() > 0) AddOrderLayer(bg->GetChild(0), o + 2);
            // The fire ball's own picture covers the bubble and its face.
            AddOrderLayer(bg->Find("Core"), o + 2);
        }
    }
}

// Copies the name and tag as strings, so the record outlasts the bubble. It has to be made before
// GameEffectAdd, which overwrites the tag.
void mFunctionManager::AddListBall(engine::Object* tra) {
    if (!tra || !MGameSwitch::GetChangeBallEffect()) return;
    ListBalls.push_back({tra->name(), tra->tag()});
}

void mFunctionManager::GameEffectAdd() {
    Object* fx = GetGameEffect();
    if (!fx) return;
    // The effect already rides the bubble being shot; it goes with it.
    Object* shot = fx->parent();
    // The launcher slot is only the fallback for an effect without a parent. By now the slot may
    // already hold another bubble, so an existing parent wins.
    if (Object* launcher = LauncherBall(); launcher && !shot) shot = launcher;
    if (shot) {
        if (fx->parent() != shot) fx->transform()->SetParent(shot->transform(), false);
        shot->SetTag(BallString::BallTagString);
    }
    if (mGameEffecting == Effect::ColorBall) {
        // The lambda captures nothing and EndEffect works through static fields, so it can run
        // after the bubble and the effect object are destroyed.
        InvokeAction = [] { EndEffect(false); };
    } else if (mGameEffecting == Effect::FireBall) {
        if (ball* b = shot ? shot->GetComponent<ball>() : nullptr) b->fireBall = true;
        // In flight only the trail shows: the armed look (the first three) goes.
        if (Object* bg = fx->Find("BG"))
            for (int i = 0; i < bg->transform()->childCount() && i < 3; ++i) bg->GetChild(i)->SetActive(false);
        InvokeAction = [] { EndEffect(true); };
    }
    // Scheduled on the hub and not on the bubble, so the end still comes when the bubble is
    // destroyed in flight.
    Instance()->Invoke("InvokeLogic", PeopleContranl::FireballStatueDelayTime);
}

void mFunctionManager::InvokeLogic() {
    if (!InvokeAction) return;
    // Taken out and cleared before the call, so the action may queue a new one without it being
    // wiped afterwards. The explicit nullptr matters, since a moved-from std::function is not
    // guaranteed to be empty.
    std::function<void()> action = std::move(InvokeAction);
    InvokeAction = nullptr;
    action();
}
