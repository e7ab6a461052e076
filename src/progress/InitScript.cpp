/*
 * Keeps a working copy of the player's lives, gems and boosts, loaded in Awake and written back on
 * spends, pauses and scene ends. The counts of lives and gems are static and outlive the
 * component, while the armed boost and its flags belong to one instance. SpendBoost records
 * whether a boost was paid for from the stock before its animation runs, so that RecoverBoost or
 * OnDestroy can return just what was taken. Boost counts go through SetBoost, which also redraws
 * the buttons in a level.
 */
#include "progress/InitScript.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/camera.h"  // before button.h, whose event types need it
#include "engine/clock.h"
#include "engine/event_system.h"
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
#include "play/SoundBase.h"
#include "play/mainscript.h"
#include "progress/AddFiveEffect.h"
#include "progress/GameStarPanel.h"
#include "progress/GetGameData.h"
#include "progress/LevelsMap.h"
#include "progress/MGameDataInfo.h"
#include "progress/UIManager.h"
#include "progress/mFunctionManager.h"
#include "rewards/GameTypeCollect.h"
#include "services/MUmengManage.h"
#include "shared/SceneNames.h"

namespace {
constexpr const char* kShopToast = "lack of coins,jumping to the shop...";
}

void InitScript::Awake() {
    // These switches live outside the component, so a free boost left on by an earlier level would
    // otherwise carry over into this scene.
    MGameSwitch::PropManage::InfiniteColorBall = false;
    MGameSwitch::PropManage::InfiniteAddFiveBall = false;
    MGameSwitch::PropManage::InfiniteFireball = false;
    Instance = this;
    // Created only when absent, and given the plain name so that this same lookup can find it
    // afterwards.
    if (!engine::Find("LevelEditorBase"))
        if (engine::Object* editor = engine::Instantiate("LevelEditorBase")) editor->SetName("LevelEditorBase");
    RestLifeTimer = engine::Settings::GetFloat("RestLifeTimer", 0);
    DateOfExit = engine::Settings::GetString("DateOfExit", "");
    Gems = MGameDataInfo::GetGem();
    Lifes = engine::Settings::GetInt("Lifes", 0);
    // The first launch fills the lives to the cap and turns a gem count below 1 into 0. The
    // "Lauched" mark is saved together with them, so later starts keep the stored values.
    if (engine::Settings::GetInt("Lauched", 0) == 0) {
        FirstTime = true;
        engine::Log::Debug("CapOfLife");
        Lifes = CapOfLife;
        if (MGameDataInfo::GetGem() < 1) Gems = 0;
        // Called with a count, GetGem stores it; called without one, it reads.
        MGameDataInfo::GetGem(Gems);
        engine::Settings::SetInt("Lifes", Lifes);
        engine::Settings::SetInt("Lauched", 1);
        engine::Settings::Save();
    }
    if (SoundBase::Instance)
        if (engine::AudioSource* effects = SoundBase::Instance->GetAudioSource())
            effects->volume = static_cast<float>(engine::Settings::GetInt("Sound", 1));
    ReloadBoosts();
    // The listener is not removed when the scene ends, so it holds a Ref and does nothing once
    // this component is gone.
    engine::Ref<InitScript> self = this;
    engine::Application::AddPauseListener([self](bool pause) {
        if (self) self->OnApplicationPause(pause);
    });
}

void InitScript::Start() {
    checkBGM();
    FirstEntryJump();
}

void InitScript::FirstEntryJump() {
    // Only the map takes the player into level 1 by itself, once in the game's life.
    if (engine::SceneManager::ActiveSceneName() != "map") return;
    // Either sign is enough to skip the jump: the stored mark, or a star on level 1, which shows
    // progress even where the mark is absent.
    if (engine::Settings::GetString("IsFristEnterGame", "") == "true" || MGameDataInfo::GetStarForLevel(1) > 0) return;
    engine::Settings::SetString("IsFristEnterGame", "true");
    if (LevelsMap* map = LevelsMap::_instance.get()) map->SkipLevel1(1);
    else engine::Log::Error("first entry: the map has no level map to start level 1 from");
}

void InitScript::OnEnable() {
    // The lambda holds a bare this, so the returned id is kept for OnDisable to remove the
    // subscription.
    levelClick_ = LevelsMap::LevelSelected.Add(
        [this](LevelsMap* sender, const LevelReachedEventArgs& args) { OnLevelClicked(sender, args); });
}

void InitScript::OnApplicationPause(bool pause) {
    if (!pause) return;
    if (RestLifeTimer > 0) engine::Settings::SetFloat("RestLifeTimer", static_cast<float>(RestLifeTimer));
    engine::Settings::SetInt("Lifes", Lifes);
    DateOfExit = engine::Clock::ToText(engine::Clock::Now());
    engine::Settings::SetString("DateOfExit", DateOfExit);
    MGameDataInfo::GetGem(Gems);
    // A paused app can be ended by the system without further notice, so the values are flushed
    // now.
    engine::Settings::Save();
}

void InitScript::OnDisable() {
    LevelsMap::LevelSelected.Remove(levelClick_);
    levelClick_ = 0;
    engine::Settings::SetFloat("RestLifeTimer", static_cast<float>(RestLifeTimer));
    engine::Settings::SetInt("Lifes", Lifes);
    // Time in a level is time away from the map, counted from when the map was left. While the
    // old scene is torn down it is still the active one.
    if (engine::SceneManager::ActiveSceneName() != "game") {
        // Going from the map into a level takes the stamp; coming back from the level leaves it as
        // it was, so the whole stay in the level counts as time away.
        DateOfExit = engine::Clock::ToText(engine::Clock::Now());
        engine::Settings::SetString("DateOfExit", DateOfExit);
    }
    MGameDataInfo::GetGem(Gems);
    engine::Settings::Save();
}

void InitScript::OnDestroy() {
    // Cleared only if it still points here, because the next scene's holder may already have taken
    // the place.
    if (Instance == this) Instance = nullptr;
    // The level ended with a colour or fire ball spent but never shot (every shot clears
    // BoostActivated): it goes back to the stock it came from.
    if (mArmedFromStock && BoostActivated && mUsingBoostTypeNmber > 0) {
        // With Instance cleared above, this changes the store without redrawing buttons of the
        // closing scene; if a new holder has taken over, that one reloads its counts.
        GetGameData::AddGamePropData(static_cast<BoostType>(mUsingBoostTypeNmber), 1);
        mArmedFromStock = false;
        engine::Settings::Save();
    }
    // The level ended inside the five-moves effect: its moves can no longer arrive, so the
    // boost goes back to the stock.
    if (EffectIsPlaying && mFiveMovesFromStock) {
        GetGameData::AddGamePropData(BoostType::FiveBallsBoost, 1);
        engine::Settings::Save();
    }
}

void InitScript::AddGems(int count) {
    if (count < 0) {
        engine::Log::Warning("AddGems: a negative count is refused: " + std::to_string(count));
        return;
    }
    Gems += count;
    MGameDataInfo::GetGem(Gems);
    engine::Settings::Save();
}

// Having 30 gems and spending 20 leaves 10 and returns true. Another spend of 20 is refused with a
// toast, and isOpening then stays set until the shop is pushed.
bool InitScript::SpendGems(int count) {
    if (isOpening) return false;
    isOpening = true;
    SoundBase::PlayOnce(&SoundBase::coins);
    // A negative count is handled like a shortage, since subtracting it would add gems. A price of
    // 0 passes even with no gems.
    if (count >= 0 && Gems >= count) {
        Gems -= count;
        MGameDataInfo::GetGem(Gems);
        engine::Settings::Save();
        isOpening = false;
        return true;
    }
    UIManager& ui = UIManager::Instance();
    ui.popMessage(ui.CanvasTranfrom(), kShopToast, false);
    // The flag is released inside the delayed step and not before the return; otherwise repeated
    // presses during that second would stack up toasts and shop panels.
    StartCoroutine(mFunctionManager::IE_delayAction(
        [this] {
            UIManager::Instance().PushPanel(UIPanelType::ShopPanel);
            isOpening = false;
        },
        1.0f));
    return false;
}

void InitScript::OnLevelClicked(const void*, const LevelReachedEventArgs& args) {
    // A tap that lands on the interface belongs to it and must not also open the level behind it.
    if (engine::EventSystem::IsPointerOverGameObject()) return;
    AudioManager::GetInstance().PlaySound(AudioEnum::button);
    engine::Platform p = engine::Application::platform();
    // The check for lives applies on Android and iOS alone; on other platforms the start panel
    // opens without lives, and its own Play button still asks for them.
    if ((p == engine::Platform::Android || p == engine::Platform::IOS) && GetLife() <= 0) {
        UIManager::Instance().PushPanel(UIPanelType::LivePanel);
        return;
    }
    int level = args.Number;
    if (level > LevelData::MaxLevel) return;
    // Stored before the panel is filled, because PanelSetting reads the level from this key and
    // takes no argument.
    engine::Settings::SetInt("OpenLevel", level);
    engine::Settings::Save();
    openLevel = level;
    currentTarget = LevelData::GetTarget(level);
    UIManager::Instance().PushPanel(UIPanelType::GameStarPanel);
    // The push comes first so that the panel is there to be fetched; the cast gives null, and
    // nothing is filled, if no such panel is cached.
    if (auto* start = dynamic_cast<GameStarPanel*>(UIManager::Instance().CachedPanel(UIPanelType::GameStarPanel)))
        start->PanelSetting();
}

void InitScript::checkBGM() {
    if (engine::Settings::GetInt("Music", 1) != 1) return;
    if (engine::Object* music = engine::Find("Music"))
        if (auto* source = music->GetComponent<engine::AudioSource>()) source->Play();
}

// Restores the static values only; the boost counts and flags are instance fields and go with
// their component.
void InitScript::Reset() {
    Instance = nullptr;
    Lifes = 0;
    CapOfLife = 5;
    Gems = 0;
    RestLifeTimer = 0;
    DateOfExit.clear();
    openLevel = 0;
    FirstTime = false;
}

// Goes through the setters rather than the fields, so the buttons are redrawn along with the
// counts.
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
        // Other types get 0, which no level from 0 upwards falls below, so they do not show as
        // locked.
        default: return 0;
    }
}

void InitScript::SetBoost(BoostType type, int& field, int value) {
    field = value;
    if (engine::SceneManager::ActiveSceneName() != "game") return;
    // The lock outranks the stock. For the colour ball, which unlocks at 8, level 7 shows Lock
    // even with 3 in stock; level 8 shows Use with 3 and Add with 0.
    BallBoostUIStatue look = GetGameData::GetOpeningLevel() < UnlockLevel(type) ? BallBoostUIStatue::Lock
                             : value <= 0                                       ? BallBoostUIStatue::Add
                                                                                : BallBoostUIStatue::Use;
    UIShowBallBoost(type, look);
}

void InitScript::UsingBoostTypeNumber(int value) {
    // Zero is folded into -1, so "nothing armed" has one form and takes the branch below.
    if (value == 0) value = -1;
    mUsingBoostTypeNmber = value;
    // Passing the held counts through their own setters changes no number; it is done to redraw
    // the three buttons once nothing is in use.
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
    // The looks below address children 0 to 3 by index, so a button with fewer is left alone.
    if (!button || button->transform()->childCount() < 4) return;
    // The free switches replace whatever look was asked for, Lock included, so a ball offered for
    // free can be pressed below its unlock level.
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
            // Five moves has no endless form: asked for Infinite, it still shows its count.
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
    // Above the cap the store has the last word: 7 held and 5 stored gives 5, while 7 held and 7
    // stored stays 7. At or below the cap a difference is ignored and the held count is returned.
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
    // The count is cut to the room left: with a cap of 5, adding 4 to 3 lives adds 2. With 7 lives
    // the room is 0, so the surplus stays and is not cut back.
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
    // This is an assignment, not a top-up: 8 lives also become 5 when the cap is 5.
    Lifes = CapOfLife;
    StoreLifes();
}

namespace {

// Whatever is neither five moves nor the colour ball counts as a fire ball, so None has to be
// turned away before the call, as SpendBoost does.
GameTypeCollect::GameCollectType CollectKind(BoostType type) {
    using K = GameTypeCollect::GameCollectType;
    return type == BoostType::FiveBallsBoost ? K::Prop_AddFiveStep
           : type == BoostType::ColorBallBoost ? K::Prop_ColorBall
                                               : K::Prop_FireBall;
}

}  // namespace

bool InitScript::IsCouldRecoverBoost() {
    // The number may be -1, so it is raised to 0 before it is cast to a boost for its name.
    engine::Log::Info("IsCouldRecoverBoost: " + std::to_string(mUsingBoostTypeNmber) + " " +
                      EnumName(static_cast<BoostType>(std::max(0, mUsingBoostTypeNmber))));
    if (mUsingBoostTypeNmber <= 0) return false;
    // Its effect must still ride the bubble waiting in the launcher: a shot one is spent.
    engine::Object* fx = mFunctionManager::GetGameEffect();
    mainscript* ms = mainscript::Instance.get();
    Grid* cat = ms ? ms->GetBoxCatapult_Grid() : nullptr;
    engine::Object* launcher = cat ? cat->Busy() : nullptr;
    ::ball* b = launcher ? launcher->GetComponent<::ball>() : nullptr;
    // The effect must hang on the very bubble now in the launcher, and that bubble must not have
    // been launched; an effect on another bubble does not count.
    return fx && b && fx->parent() == launcher && !b->launched;
}

bool InitScript::BuyBoost(BoostType boostType, int count, int price) {
    // A refused payment buys nothing.
    if (!SpendGems(price)) return false;
    // SpendGems has already saved the payment, but the added stock is only set, so it needs the
    // Save that follows.
    GetGameData::AddGamePropData(boostType, count);
    engine::Settings::Save();
    return true;
}

void InitScript::SpendBoost(BoostType boostType, bool Infinite) {
    if (EffectIsPlaying || boostType == BoostType::None) return;
    bool ball = boostType == BoostType::ColorBallBoost || boostType == BoostType::FireBallBoost;
    // A colour or fire ball is in use from its spend until it is shot and gone.
    if (ball && mUsingBoostTypeNmber > 0 && (BoostActivated || mFunctionManager::GetGameEffect())) {
        // One colour or fire ball at a time: pressed again while it waits, it goes back; while
        // it is still being handed to the launcher, or already shot, the press does nothing.
        mainscript* ms = mainscript::Instance.get();
        // Taking a boost back swaps the bubbles again, so no swap may be running, the tutorial
        // must allow swaps, and the second place must hold a bubble.
        bool swapFree = ms && !ms->GetIsChangingBoost() && !MGameSwitch::LeadManager::IsBanChangeBall() &&
                        ms->GetBoxSecond_Grid() && ms->GetBoxSecond_Grid()->Busy();
        // Only the same boost pressed again takes it back; pressing the other ball meanwhile is
        // ignored.
        if (mUsingBoostTypeNmber == static_cast<int>(boostType) && swapFree && IsCouldRecoverBoost()) {
            AudioManager::GetAudio().PlaySound(AudioEnum::button);
            RecoverBoost(boostType);
            // Cancels the +1 counted when the boost was armed, so a boost taken back does not
            // count as used.
            GameTypeCollect::Instance().UpdateTemporaryData(CollectKind(boostType), -1);
        }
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
        // Noted before the animation starts, because the scene may end during it and OnDestroy
        // then needs to know whether to return one.
        mArmedFromStock = !Infinite;
        if (mainscript* ms = mainscript::Instance.get()) {
            // The callback runs later, so it looks up the level and the launcher bubble afresh
            // instead of keeping pointers from the moment of the press.
            ms->ChangeBoostNewAnimation([boostType] {
                mainscript* level = mainscript::Instance.get();
                Grid* cat = level ? level->GetBoxCatapult_Grid() : nullptr;
                if (engine::Object* b = cat ? cat->Busy() : nullptr)
                    if (auto* boostBall = b->GetComponent<::ball>()) boostBall->SetBoost(boostType);
            });
        }
    } else {
        // Must come before the effect starts, since GiveFiveMoves clears this flag when the moves
        // arrive.
        mFiveMovesFromStock = !Infinite;
        StartFiveMovesEffect();
        MUmengManage::Instance().Use(key, 1, 0);
    }
    if (!Infinite) {
        engine::Settings::SetInt(key, std::max(0, stock - 1));
        engine::Settings::Save();
    }
    // Needed for the redraw: UsingBoostTypeNumber refreshes the buttons only for a negative
    // number, and a positive one follows here.
    ReloadBoosts();
    UsingBoostTypeNumber(static_cast<int>(boostType));
}

// The whole return happens in the callback after the reverse animation, so until then the boost
// still counts as armed. Without a running level nothing is given back here.
void InitScript::RecoverBoost(BoostType boostType) {
    engine::Ref<InitScript> self = this;
    auto done = [self, boostType] {
        if (!self) return;
        self->UsingBoostTypeNumber(-1);
        self->BoostActivated = false;
        // Arming marked the bubble in the launcher; after the swap back, the bubble to clear is
        // looked up in the second place.
        if (mainscript* ms = mainscript::Instance.get())
            if (Grid* second = ms->GetBoxSecond_Grid())
                if (engine::Object* b = second->Busy())
                    if (auto* boostBall = b->GetComponent<::ball>()) boostBall->RecoverBoost();
        // Only what arming it took goes back: a free tutorial ball gives nothing back.
        if (self->mArmedFromStock) {
            // Cleared before the stock is raised, so that OnDestroy cannot return the same boost a
            // second time.
            self->mArmedFromStock = false;
            GetGameData::AddGamePropData(boostType, 1);
            engine::Settings::Save();
        }
        BoostMaskContral::GetBoostType(BoostType::None);
        // A free ball skips the stock change and its reload above, so the buttons are refreshed
        // here for that case too.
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
    // The target starts as the button's own position, which remains in use if MovesCounter leaves
    // it unchanged.
    engine::Vec3 to = from;
    add_five::MovesCounter(to);
    engine::Ref<InitScript> self = this;
    // If the component is gone before the flight ends, no moves are given; OnDestroy has then
    // returned the boost to the stock it came from.
    StartCoroutine(add_five::Fly(effect, from, to, [self] {
        if (self) self->GiveFiveMoves();
    }));
}

// With 12 moves left the limit becomes 17. Both flags are cleared with the delivery, so presses
// work again and OnDestroy does not also refund the boost.
void InitScript::GiveFiveMoves() {
    LevelData::LimitAmount(LevelData::LimitAmount() + 5);
    EffectIsPlaying = false;
    mFiveMovesFromStock = false;
}
