#include "progress/mFunctionManager.h"

#include "engine/animation.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "field/LevelData.h"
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

namespace {

/// The launcher character's hand, where the star effect starts; none without the character.
engine::Object* CharacterHand() {
    engine::Object* outer = engine::Find(scene_names::kCanvasOut);
    engine::Object* people = outer ? outer->Find("PeopleParent/People") : nullptr;
    if (!people) return nullptr;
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
    if (effect) effect->transform()->SetLocalScale({0, 0, 0});
    co_await engine::WaitForSeconds(1);
    if (effect) {
        engine::Transform* t = effect->transform();
        if (engine::Object* canvas = engine::Find(scene_names::kCanvas)) t->SetParent(canvas->transform(), false);
        engine::Tween::Move(t, target ? target->transform()->position() : t->position(), 1);
        engine::Tween::Rotate(t, 0, 1);
        engine::Tween::Scale(t, 2, 0.3f);
    }
    AudioManager::GetAudio().PlaySound(AudioEnum::clearTop);
    co_await engine::WaitForSeconds(0.3f);
    if (effect) {
        engine::Tween::Scale(effect->transform(), 1, 0.7f);
        engine::Destroy(effect.get(), 0.7f);
    }
    co_await engine::WaitForSeconds(0.7f);
    if (action) action();
}

}  // namespace

void mFunctionManager::PeopleContral_playStartFly(engine::Object* target, std::function<void()> action) {
    // Without the character the star sets off from the launcher.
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
    if (!label) return false;
    if (value == last && lastLabel.get() == label) return false;
    last = value;
    lastLabel = label;
    label->text = std::to_string(value);
    return true;
}

constexpr int kLowMoves = 5;

}  // namespace

void mFunctionManager::Counter_Update_Move(engine::Text* label) {
    if (!label) return;
    EampLimitAmount = LevelData::LimitAmount();
    if (EampLimitAmount != mLinitAmount || moveLabel_.get() != label) {
        mLinitAmount = EampLimitAmount;
        moveLabel_ = label;
        label->text = std::to_string(static_cast<int>(EampLimitAmount));
    }
    LowMovesLook(label);
}

void mFunctionManager::LowMovesLook(engine::Text* label) {
    auto* pulse = label->GetComponent<engine::Animation>();
    if (LevelData::LimitAmount() > kLowMoves || GamePlay::GameStatus() != GameState::Playing) {
        label->SetColor(engine::Color::White());
        if (pulse) pulse->Stop();
        return;
    }
    SadLook();
    label->SetColor({1, 0.15f, 0.15f, 1});
    if (pulse && !pulse->isPlaying()) {
        pulse->Play();
        AudioManager::GetAudio().PlaySound(AudioEnum::alert_show);
    }
}

void mFunctionManager::SadLook() {
    // The first time; after that the character is asked again only once it has finished a look
    // other than the sad one, which it cannot tell yet.
    if (IsUpdate) return;
    IsUpdate = true;
    PeopleContranl::Instance().SettingPeopleStatue(PeopleStatue::Sad, true);
}

void mFunctionManager::Counter_Update_Score(engine::Text* label) {
    if (!label) return;
    EampScore = mainscript::Score();
    const int behind = EampScore - mScore;
    if (behind == 0) {
        if (scoreLabel_.get() != label) WriteIfChanged(label, scoreLabel_, EampScore, mScore);
        return;
    }
    // Far behind, the shown score climbs by 50 to 199 a frame; near, it lands at once.
    if (behind >= 200) mScore += engine::Random::Range(50, 200);
    else mScore = EampScore;
    scoreLabel_ = label;
    label->text = std::to_string(mScore);
}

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

int mFunctionManager::GetMscore() { return Instance()->mScore; }

void mFunctionManager::Reset() {
    mGameEffecting = GameEffectType::None;
    mGameEffect.reset();
    mLevelsMap.reset();
    Ball_chi_OddNumber = false;
    g_instance.reset();
    g_textures.reset();
}
