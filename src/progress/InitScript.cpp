#include "progress/InitScript.h"

#include "engine/camera.h"  // before button.h, whose event types need it
#include "engine/button.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "field/MGameSwitch.h"
#include "progress/GetGameData.h"

void InitScript::Awake() {
    MGameSwitch::PropManage::InfiniteColorBall = false;
    MGameSwitch::PropManage::InfiniteAddFiveBall = false;
    MGameSwitch::PropManage::InfiniteFireball = false;
    Instance = this;
    Gems = engine::Settings::GetInt("Gems", 0);
    Lifes = engine::Settings::GetInt("Lifes", 0);
    ReloadBoosts();
}

void InitScript::OnDestroy() {
    if (Instance == this) Instance = nullptr;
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
    // Clickable in every state but Lock.
    if (auto* click = button->GetComponent<engine::Button>()) click->interactable = look != BallBoostUIStatue::Lock;
}

int InitScript::GetLife() {
    int stored = engine::Settings::GetInt("Lifes", 0);
    if (Lifes > CapOfLife && Lifes != stored) Lifes = stored;
    return Lifes;
}
