#include "progress/InitScript.h"

#include "engine/camera.h"  // before button.h, whose event types need it
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/clock.h"
#include "engine/event_system.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "play/AudioManager.h"
#include "play/SoundBase.h"
#include "progress/GameStarPanel.h"
#include "progress/GetGameData.h"
#include "progress/LevelsMap.h"
#include "progress/MGameDataInfo.h"
#include "progress/UIManager.h"
#include "progress/mFunctionManager.h"

namespace {
constexpr const char* kShopToast = "lack of coins,jumping to the shop...";
}

void InitScript::Awake() {
    MGameSwitch::PropManage::InfiniteColorBall = false;
    MGameSwitch::PropManage::InfiniteAddFiveBall = false;
    MGameSwitch::PropManage::InfiniteFireball = false;
    Instance = this;
    if (!engine::Find("LevelEditorBase"))
        if (engine::Object* editor = engine::Instantiate("LevelEditorBase")) editor->SetName("LevelEditorBase");
    RestLifeTimer = engine::Settings::GetFloat("RestLifeTimer", 0);
    DateOfExit = engine::Settings::GetString("DateOfExit", "");
    Gems = MGameDataInfo::GetGem();
    Lifes = engine::Settings::GetInt("Lifes", 0);
    if (engine::Settings::GetInt("Lauched", 0) == 0) {
        FirstTime = true;
        engine::Log::Warning("CapOfLife");
        Lifes = CapOfLife;
        if (MGameDataInfo::GetGem() < 1) Gems = 0;
        MGameDataInfo::GetGem(Gems);
        engine::Settings::SetInt("Lifes", Lifes);
        engine::Settings::SetInt("Lauched", 1);
        engine::Settings::Save();
    }
    if (SoundBase::Instance)
        if (engine::AudioSource* effects = SoundBase::Instance->GetAudioSource())
            effects->volume = static_cast<float>(engine::Settings::GetInt("Sound", 1));
    ReloadBoosts();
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
    if (engine::Settings::GetString("IsFristEnterGame", "") == "true" || MGameDataInfo::GetStarForLevel(1) > 0) return;
    engine::Settings::SetString("IsFristEnterGame", "true");
    if (LevelsMap* map = LevelsMap::_instance.get()) map->SkipLevel1(1);
    else engine::Log::Error("first entry: the map has no level map to start level 1 from");
}

void InitScript::OnEnable() {
    levelClick_ = LevelsMap::LevelSelected.Add(
        [this](LevelsMap* sender, const LevelReachedEventArgs& args) { OnLevelClicked(sender, args); });
}

void InitScript::OnDisable() {
    LevelsMap::LevelSelected.Remove(levelClick_);
    levelClick_ = 0;
    // While the old scene is torn down it is still the active one: leaving a level keeps the
    // date the map was left.
    WriteBack(true, engine::SceneManager::ActiveSceneName() != "game");
}

void InitScript::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InitScript::OnApplicationPause(bool pause) {
    if (pause) WriteBack(RestLifeTimer > 0, true);
}

void InitScript::WriteBack(bool timer, bool exitDate) {
    if (timer) engine::Settings::SetFloat("RestLifeTimer", RestLifeTimer);
    engine::Settings::SetInt("Lifes", Lifes);
    if (exitDate) {
        DateOfExit = engine::Clock::ToIso8601(engine::Clock::Now());
        engine::Settings::SetString("DateOfExit", DateOfExit);
    }
    MGameDataInfo::GetGem(Gems);
    engine::Settings::Save();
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

bool InitScript::SpendGems(int count) {
    if (isOpening) return false;
    isOpening = true;
    SoundBase::PlayOnce(&SoundBase::coins);
    if (count >= 0 && Gems >= count) {
        Gems -= count;
        MGameDataInfo::GetGem(Gems);
        engine::Settings::Save();
        isOpening = false;
        return true;
    }
    UIManager& ui = UIManager::Instance();
    ui.popMessage(ui.CanvasTranfrom(), kShopToast, false);
    StartCoroutine(mFunctionManager::IE_delayAction(
        [this] {
            UIManager::Instance().PushPanel(UIPanelType::ShopPanel);
            isOpening = false;
        },
        1.0f));
    return false;
}

void InitScript::OnLevelClicked(const void*, const LevelReachedEventArgs& args) {
    if (engine::EventSystem::IsPointerOverGameObject()) return;
    AudioManager::GetInstance().PlaySound(AudioEnum::button);
    engine::Platform p = engine::Application::platform();
    if ((p == engine::Platform::Android || p == engine::Platform::IOS) && GetLife() <= 0) {
        UIManager::Instance().PushPanel(UIPanelType::LivePanel);
        return;
    }
    int level = args.Number;
    if (level > LevelData::MaxLevel) return;
    engine::Settings::SetInt("OpenLevel", level);
    engine::Settings::Save();
    openLevel = level;
    currentTarget = LevelData::GetTarget(level);
    UIManager::Instance().PushPanel(UIPanelType::GameStarPanel);
    if (auto* start = dynamic_cast<GameStarPanel*>(UIManager::Instance().CachedPanel(UIPanelType::GameStarPanel)))
        start->PanelSetting();
}

void InitScript::checkBGM() {
    if (engine::Settings::GetInt("Music", 1) != 1) return;
    if (engine::Object* music = engine::Find("Music"))
        if (auto* source = music->GetComponent<engine::AudioSource>()) source->Play();
}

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
    }
}

void InitScript::UIShowBallBoost(BoostType mBoostType, BallBoostUIStatue look) {
    const char* name = mBoostType == BoostType::FiveBallsBoost   ? "5BallsBoost"
                       : mBoostType == BoostType::ColorBallBoost ? "ColorBallBoost"
                       : mBoostType == BoostType::FireBallBoost  ? "FireBallBoost"
                                                                 : nullptr;
    if (!name) return;
    engine::Object* canvas = engine::Find("Canvas");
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
    if (auto* click = button->GetComponent<engine::Button>()) {
        if (look == BallBoostUIStatue::Lock) click->interactable = false;
        if (look == BallBoostUIStatue::Add || look == BallBoostUIStatue::Use) click->interactable = true;
    }
}

int InitScript::GetLife() {
    int stored = engine::Settings::GetInt("Lifes", 0);
    if (Lifes > CapOfLife && Lifes != stored) Lifes = stored;
    return Lifes;
}
