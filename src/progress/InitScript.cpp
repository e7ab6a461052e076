#include "progress/InitScript.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/button.h"
#include "engine/camera.h"  // before button.h, whose event types need it
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "play/AudioManager.h"
#include "play/BoostMaskContral.h"
#include "play/mainscript.h"
#include "progress/AddFiveEffect.h"
#include "progress/GetGameData.h"
#include "progress/MGameDataInfo.h"
#include "progress/mFunctionManager.h"
#include "rewards/GameTypeCollect.h"
#include "services/MUmengManage.h"
#include "shared/SceneNames.h"

void InitScript::Awake() {
    MGameSwitch::PropManage::InfiniteColorBall = false;
    MGameSwitch::PropManage::InfiniteAddFiveBall = false;
    MGameSwitch::PropManage::InfiniteFireball = false;
    Instance = this;
    RestLifeTimer = engine::Settings::GetFloat("RestLifeTimer", 0);
    DateOfExit = engine::Settings::GetString("DateOfExit", "");
    Gems = engine::Settings::GetInt("Gems", 0);
    Lifes = engine::Settings::GetInt("Lifes", 0);
    ReloadBoosts();
    engine::Ref<InitScript> self = this;
    engine::Application::AddPauseListener([self](bool paused) {
        if (self && paused) self->StoreLivesOnPause();
    });
}

void InitScript::StoreLivesOnPause() {
    if (RestLifeTimer > 0) engine::Settings::SetFloat("RestLifeTimer", static_cast<float>(RestLifeTimer));
    engine::Settings::SetInt("Lifes", Lifes);
    DateOfExit = engine::Clock::ToText(engine::Clock::Now());
    engine::Settings::SetString("DateOfExit", DateOfExit);
    engine::Settings::Save();
}

void InitScript::OnDisable() {
    engine::Settings::SetFloat("RestLifeTimer", static_cast<float>(RestLifeTimer));
    engine::Settings::SetInt("Lifes", Lifes);
    // Time in a level is time away from the map, counted from when the map was left.
    if (engine::SceneManager::ActiveSceneName() != "game") {
        DateOfExit = engine::Clock::ToText(engine::Clock::Now());
        engine::Settings::SetString("DateOfExit", DateOfExit);
    }
    engine::Settings::Save();
}

void InitScript::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // The level ended inside the five-moves effect: its moves can no longer arrive, so the
    // boost goes back to the stock.
    if (EffectIsPlaying && mFiveMovesFromStock) {
        GetGameData::AddGamePropData(BoostType::FiveBallsBoost, 1);
        engine::Settings::Save();
    }
}

void InitScript::ReloadBoosts() {
    FiveBallsBoost(engine::Settings::GetInt(EnumName(BoostType::FiveBallsBoost), 0));
    ColorBallBoost(engine::Settings::GetInt(EnumName(BoostType::ColorBallBoost), 0));
    FireBallBoost(engine::Settings::GetInt(EnumName(BoostType::FireBallBoost), 0));
}

int InitScript::UnlockLevel(BoostType type) {
    switch (type) {
        case BoostType::FiveBallsBoost: return 13;
        case BoostType::ColorBallBoost: return 8;
        case BoostType::FireBallBoost: return 18;
        default: return 0;
    }
}

void InitScript::SetBoost(BoostType type, int& field, int value) {
    field = value;
    if (engine::SceneManager::ActiveSceneName() != "game") return;
    BallBoostUIStatue look = GetGameData::GetOpeningLevel() < UnlockLevel(type) ? BallBoostUIStatue::Lock
                             : value <= 0                                       ? BallBoostUIStatue::Add
                                                                                : BallBoostUIStatue::Use;
    UIShowBallBoost(type, look);
}

void InitScript::UsingBoostTypeNumber(int value) {
    if (value == 0) value = -1;
    mUsingBoostTypeNmber = value;
    if (value < 0) {
        FiveBallsBoost(mFiveBallBoost);
        ColorBallBoost(mColorBallBoost);
        FireBallBoost(mFireBallBoost);
        BoostMaskContral::HidePanel();
    }
}

void InitScript::UIShowBallBoost(BoostType mBoostType, BallBoostUIStatue look) {
    const char* name = mBoostType == BoostType::FiveBallsBoost   ? scene_names::kFiveMovesButton
                       : mBoostType == BoostType::ColorBallBoost ? scene_names::kColorBallButton
                       : mBoostType == BoostType::FireBallBoost  ? scene_names::kFireBallButton
                                                                 : nullptr;
    if (!name) return;
    engine::Object* canvas = engine::Find(scene_names::kCanvas);
    engine::Object* button = canvas ? canvas->Find(name) : nullptr;
    if (!button || button->transform()->childCount() < 4) return;
    if ((mBoostType == BoostType::ColorBallBoost && MGameSwitch::PropManage::InfiniteColorBall) ||
        (mBoostType == BoostType::FireBallBoost && MGameSwitch::PropManage::InfiniteFireball))
        look = BallBoostUIStatue::Infinite;
    auto child = [&](int i) { return button->GetChild(i); };
    engine::Object* badge = child(1);
    switch (look) {
        case BallBoostUIStatue::Lock:
            child(0)->SetActive(false), badge->SetActive(false), child(2)->SetActive(false), child(3)->SetActive(true);
            break;
        case BallBoostUIStatue::Add:
            child(0)->SetActive(true), badge->SetActive(false), child(2)->SetActive(true), child(3)->SetActive(false);
            break;
        case BallBoostUIStatue::Use:
        case BallBoostUIStatue::Infinite: {
            child(0)->SetActive(true), badge->SetActive(true), child(2)->SetActive(false), child(3)->SetActive(false);
            bool endless = look == BallBoostUIStatue::Infinite && mBoostType != BoostType::FiveBallsBoost;
            if (badge->transform()->childCount() >= 2) {
                badge->GetChild(0)->SetActive(!endless);
                badge->GetChild(1)->SetActive(endless);
            }
            break;
        }
    }
    // Clickable in every state but Lock.
    if (auto* click = button->GetComponent<engine::Button>()) click->interactable = look != BallBoostUIStatue::Lock;
}

int InitScript::GetLife() {
    int stored = engine::Settings::GetInt("Lifes", 0);
    if (Lifes > CapOfLife && Lifes != stored) {
        Lifes = stored;
        StoreLifes();
    }
    return Lifes;
}

void InitScript::StoreLifes() {
    engine::Settings::SetInt("Lifes", Lifes);
    engine::Settings::Save();
}

void InitScript::AddLife(int count) {
    Lifes += count;
    StoreLifes();
}

void InitScript::AddLife(int count, bool IsLimitMax) {
    if (IsLimitMax) count = std::min(count, std::max(0, CapOfLife - Lifes));
    Lifes += count;
    StoreLifes();
}

void InitScript::SpendLife(int count) {
    if (Lifes <= 0) return;
    // More than are left leaves none, never a debt.
    Lifes = std::max(0, Lifes - count);
    StoreLifes();
}

void InitScript::RestoreLifes() {
    engine::Log::Error("RestoreLifes");
    Lifes = CapOfLife;
    StoreLifes();
}

namespace {

GameTypeCollect::GameCollectType CollectKind(BoostType type) {
    using K = GameTypeCollect::GameCollectType;
    return type == BoostType::FiveBallsBoost ? K::Prop_AddFiveStep
           : type == BoostType::ColorBallBoost ? K::Prop_ColorBall
                                               : K::Prop_FireBall;
}

}  // namespace

bool InitScript::IsCouldRecoverBoost() {
    engine::Log::Info("IsCouldRecoverBoost: " + std::to_string(mUsingBoostTypeNmber) + " " +
                      EnumName(static_cast<BoostType>(std::max(0, mUsingBoostTypeNmber))));
    return mUsingBoostTypeNmber > 0 && mFunctionManager::GetGameEffect();
}

bool InitScript::BuyBoost(BoostType boostType, int count, int price) {
    // A refused payment buys nothing.
    if (!SpendGems(price)) return false;
    GetGameData::AddGamePropData(boostType, count);
    engine::Settings::Save();
    return true;
}

void InitScript::SpendBoost(BoostType boostType, bool Infinite) {
    if (EffectIsPlaying) return;
    bool ball = boostType == BoostType::ColorBallBoost || boostType == BoostType::FireBallBoost;
    if (ball && mFunctionManager::GetGameEffect() && mUsingBoostTypeNmber == static_cast<int>(boostType)) {
        AudioManager::GetAudio().PlaySound(AudioEnum::button);
        RecoverBoost(boostType);
        GameTypeCollect::Instance().UpdateTemporaryData(CollectKind(boostType), -1);
        return;
    }
    std::string key = EnumName(boostType);
    int stock = engine::Settings::GetInt(key, 0);
    // No stock, no boost: the buttons show Add then, and the level's buttons open the shop.
    if (!Infinite && stock <= 0) return;

    AudioManager::GetAudio().PlaySound(AudioEnum::useboosts);
    BoostActivated = true;
    GameTypeCollect::Instance().UpdateTemporaryData(CollectKind(boostType), 1);
    if (ball) {
        BoostMaskContral::ShowPanel(boostType);
        mArmedFromStock = !Infinite;
        if (mainscript* ms = mainscript::Instance.get()) {
            ms->ChangeBoostNewAnimation([boostType] {
                mainscript* level = mainscript::Instance.get();
                Grid* cat = level ? level->GetBoxCatapult_Grid() : nullptr;
                if (engine::Object* b = cat ? cat->Busy() : nullptr)
                    if (auto* boostBall = b->GetComponent<::ball>()) boostBall->SetBoost(boostType);
            });
        }
    } else {
        mFiveMovesFromStock = !Infinite;
        StartFiveMovesEffect();
        MUmengManage::Instance().Use(key, 1, 0);
    }
    if (!Infinite) {
        engine::Settings::SetInt(key, std::max(0, stock - 1));
        engine::Settings::Save();
    }
    ReloadBoosts();
    UsingBoostTypeNumber(static_cast<int>(boostType));
}

void InitScript::RecoverBoost(BoostType boostType) {
    engine::Ref<InitScript> self = this;
    auto done = [self, boostType] {
        if (!self) return;
        self->UsingBoostTypeNumber(-1);
        self->BoostActivated = false;
        if (mainscript* ms = mainscript::Instance.get())
            if (Grid* second = ms->GetBoxSecond_Grid())
                if (engine::Object* b = second->Busy())
                    if (auto* boostBall = b->GetComponent<::ball>()) boostBall->RecoverBoost();
        // Only what arming it took goes back: a free tutorial ball gives nothing back.
        if (self->mArmedFromStock) {
            self->mArmedFromStock = false;
            GetGameData::AddGamePropData(boostType, 1);
            engine::Settings::Save();
        }
        BoostMaskContral::GetBoostType(BoostType::None);
        self->ReloadBoosts();
    };
    if (mainscript* ms = mainscript::Instance.get()) ms->RcoverChangeBoostNewAnimation(done);
}

void InitScript::StartFiveMovesEffect() {
    EffectIsPlaying = true;
    engine::Object* canvas = engine::Find(scene_names::kCanvas);
    engine::Object* button = canvas ? canvas->Find(scene_names::kFiveMovesButton) : nullptr;
    engine::Object* effect = button ? button->Find(scene_names::kAddFive) : nullptr;
    engine::Vec3 from = button ? button->transform()->position() : engine::Vec3{};
    engine::Vec3 to = from;
    add_five::MovesCounter(to);
    engine::Ref<InitScript> self = this;
    StartCoroutine(add_five::Fly(effect, from, to, [self] {
        if (self) self->GiveFiveMoves();
    }));
}

void InitScript::GiveFiveMoves() {
    LevelData::LimitAmount(LevelData::LimitAmount() + 5);
    EffectIsPlaying = false;
    mFiveMovesFromStock = false;
}

bool InitScript::SpendGems(int count) {
    if (Gems < count) return false;
    Gems -= count;
    MGameDataInfo::GetGem(Gems);
    return true;
}

void InitScript::Reset() {
    Instance = nullptr;
    Lifes = 0;
    CapOfLife = 5;
    Gems = 0;
    openLevel = 0;
    RestLifeTimer = 0;
    DateOfExit.clear();
}
