#include "progress/mFunctionManager.h"

#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/tween.h"
#include "field/BallString.h"
#include "field/Grid.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "play/PeopleContranl.h"
#include "play/mainscript.h"
#include "progress/TextureManager.h"
#include "shared/SceneNames.h"

namespace {
engine::Ref<mFunctionManager> g_instance;
engine::Ref<TextureManager> g_textures;
}

void mFunctionManager::Awake() {
    RegisterMethod("InvokeLogic", [this] { InvokeLogic(); });
}

mFunctionManager* mFunctionManager::Instance() {
    if (!g_instance) {
        engine::Object* obj = engine::CreateObject("mFunctionManager");
        g_instance = obj->AddComponent<mFunctionManager>();
        engine::DontDestroyOnLoad(obj);
        if (!mLevelsMap)
            if (engine::Object* map = engine::Find(scene_names::kLevelsMap)) mLevelsMap = map;
    }
    return g_instance.get();
}

engine::Routine mFunctionManager::IE_delayAction(std::function<void()> action, float delayTime) {
    co_await engine::WaitForSeconds(delayTime);
    if (action) action();
    co_await engine::NextFrame();
}

engine::WaitForSeconds mFunctionManager::GetDelayTime(float time) {
    return Dic_delaytime.try_emplace(time, time).first->second;
}

void mFunctionManager::DestroyGameObjcet(engine::Object* obj, float delayTime) {
    if (obj) engine::Destroy(obj, delayTime);
}

TextureManager* mFunctionManager::GetTexturemanager() {
    if (!g_textures)
        if (engine::Object* canvas = engine::Find(scene_names::kUIManage)) g_textures = canvas->GetComponent<TextureManager>();
    return g_textures.get();
}

int mFunctionManager::GetOpenLevel() { return engine::Settings::GetInt("OpenLevel", 0); }

void mFunctionManager::PeopleContral_playStartFly(engine::Object*, std::function<void()> action) {
    if (action) action();
}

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

void Pose(PeopleStatue statue) { PeopleContranl::Instance().SettingPeopleStatue(statue, false); }

void PlayParticles(Object* o, bool play) {
    if (auto* ps = o ? o->GetComponent<engine::ParticleSystem>() : nullptr) play ? ps->Play(false) : ps->Stop(false);
}

/// The fire backdrop's particles: on all its children but the last two (its pictures).
void FireParticles(Object* fire, bool play) {
    if (!fire) return;
    int n = fire->transform()->childCount();
    for (int i = 0; i < n - 2; ++i) PlayParticles(fire->GetChild(i), play);
}

/// The colour backdrop's particles: on every grandchild, but the first of each child after the
/// first (those are pictures).
void ColourParticles(Object* colour, bool play) {
    if (!colour) return;
    for (int i = 0; i < colour->transform()->childCount(); ++i) {
        Object* child = colour->GetChild(i);
        for (int j = (i == 0 ? 0 : 1); j < child->transform()->childCount(); ++j) PlayParticles(child->GetChild(j), play);
    }
}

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
    if (engine::SpriteRenderer* bg = mFunctionManager::mScenseBG.get()) engine::Tween::ColorTo(bg, mFunctionManager::CloseColor, kFade);
    if (fire) FireParticles(mFunctionManager::ScenseBGParent.get(), false);
    else ColourParticles(mFunctionManager::ScenseBGParent.get(), false);
    Pose(fire ? PeopleContranl::FireballStatueStop : PeopleContranl::ColorballStatueStop);
    mFunctionManager::mScenseBG.reset();
    mFunctionManager::ScenseBGParent.reset();
    mFunctionManager::GetmGameEffecting(Effect::None);
}

}  // namespace

engine::Object* mFunctionManager::GetBackgroub() {
    if (!mBackgroub)
        if (Object* holder = engine::Find(scene_names::kMainCameraObject)) mBackgroub = holder->Find(scene_names::kBackground);
    return mBackgroub.get();
}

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
                if (mScenseBG) tint->sprite = mScenseBG->sprite;
                engine::Tween::ColorTo(tint, ShowColor, kFade);
            }
            Object* pic = mScenseBG ? mScenseBG->gameObject() : nullptr;
            Object* group = pic ? pic->parent() : nullptr;
            if (colour && group) group = group->parent();
            ScenseBGParent = group;
            if (colour) ColourParticles(group, true);
            else FireParticles(group, true);
            Pose(PeopleContranl::FireballStatueStart);
            break;
        }
        case Effect::None: {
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
    if (!fx || !look) return;
    const int o = look->sortingOrder;
    if (mGameEffecting == Effect::ColorBall) {
        for (int i = 0; i < fx->transform()->childCount(); ++i) AddOrderLayer(fx->GetChild(i), i == 0 ? o : i == 1 ? o + 1 : o - 1);
    } else if (mGameEffecting == Effect::FireBall) {
        if (Object* bg = fx->Find("BG")) {
            AddOrderLayer(bg, o + 1);
            if (bg->transform()->childCount() > 0) AddOrderLayer(bg->GetChild(0), o + 2);
        }
    }
}

void mFunctionManager::AddListBall(engine::Object* tra) {
    if (!tra || !MGameSwitch::GetChangeBallEffect()) return;
    ListBalls.push_back({tra->name(), tra->tag()});
}

void mFunctionManager::GameEffectAdd() {
    Object* fx = GetGameEffect();
    if (!fx) return;
    // The effect already rides the bubble being shot; it goes with it.
    Object* shot = fx->parent();
    if (Object* launcher = LauncherBall(); launcher && !shot) shot = launcher;
    if (shot) {
        if (fx->parent() != shot) fx->transform()->SetParent(shot->transform(), false);
        shot->SetTag(BallString::BallTagString);
    }
    if (mGameEffecting == Effect::ColorBall) {
        InvokeAction = [] { EndEffect(false); };
    } else if (mGameEffecting == Effect::FireBall) {
        if (ball* b = shot ? shot->GetComponent<ball>() : nullptr) b->fireBall = true;
        // In flight only the trail shows: the armed look (the first three) goes.
        if (Object* bg = fx->Find("BG"))
            for (int i = 0; i < bg->transform()->childCount() && i < 3; ++i) bg->GetChild(i)->SetActive(false);
        InvokeAction = [] { EndEffect(true); };
    }
    Instance()->Invoke("InvokeLogic", PeopleContranl::FireballStatueDelayTime);
}

void mFunctionManager::InvokeLogic() {
    if (!InvokeAction) return;
    std::function<void()> action = std::move(InvokeAction);
    InvokeAction = nullptr;
    action();
}
