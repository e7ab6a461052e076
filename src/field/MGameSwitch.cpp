/*
 * Changes those game switches that need more than a plain store: some also drive the aim line, add
 * boosts or use saved settings. The flags are static, so a level start must restore the play
 * group, while the full reset restores that group first and then the rest.
 */
#include "field/MGameSwitch.h"

#include <algorithm>
#include <string>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "play/DrawLine.h"
#include "progress/GetGameData.h"
#include "progress/mFunctionManager.h"

// The flag is stored even when there is no DrawLine to show or close.
void MGameSwitch::GetGameShowLine(bool value) {
    GameShowLine = value;
    if (DrawLine* line = DrawLine::GetDraswLine()) {
        if (value) line->Showline();
        else line->Closeline();
    }
}

void MGameSwitch::CloseLineOnAngle(bool value) {
    // While a boost effect rides the launcher bubble its strokes show exactly while the aim is valid.
    mCloseLineOnAngle = value;
    // A repeated call changes nothing: the first true closes a shown line and leaves GameShowLine
    // false, so a second true no longer matches.
    if (mFunctionManager::GetmGameEffecting() != mFunctionManager::GameEffectType::None && GameShowLine == value)
        GetGameShowLine(!value);
}

bool MGameSwitch::LeadManager::IsOpenLead() {
    int level = GetGameData::GetOpeningLevel();
    auto& list = LeadLevelNumber;
    if (std::find(list.begin(), list.end(), level) == list.end()) return false;
    // A level never marked reads as "false"; the key, "LeadLevel7" for level 7, must match the one
    // HadLead writes.
    bool unseen = engine::Settings::GetString("LeadLevel" + std::to_string(level), "false") == "false";
    if (engine::Application::platform() == engine::Platform::Android)
        return unseen && GetGameData::GetLevelStart(level) <= 0;
    engine::Log::Error("正式版需要更改该部分逻辑");
    return unseen;
}

void MGameSwitch::LeadManager::HadLead() {
    engine::Settings::SetString("LeadLevel" + std::to_string(GetGameData::GetOpeningLevel()), "true");
}

void MGameSwitch::PropManage::GetInfiniteAddFiveBall(bool value) {
    InfiniteAddFiveBall = value;
    // Each call with true adds three more, even if already set; false takes none back.
    if (value) GetGameData::AddGamePropData(BoostType::FiveBallsBoost, 3);
}

void MGameSwitch::ResetPlaySwitches() {
    GameLogicActive = true;
    mBanBallShot = false;
    BanGameingClickShot = false;
    LeadManager::BanChangeBall = false;
    mCloseLineOnAngle = false;
    // Written directly, so no DrawLine is called here.
    GameShowLine = false;
}

void MGameSwitch::Reset() {
    ResetPlaySwitches();
    GetOpenNetSwitch = true;
    OldDrawLineScript = false;
    IsLimitLineAngle = true;
    ChangeBallEffect = true;
    OpenBallChiAnimation = true;
    UseOldScoreShow = false;
    GameStartCreatBug = false;
    IsShowPreviewPosition = true;
    LeadManager::LeadLevelNumber = {1, 2, 3, 7, 8, 13, 18, 21, 41, 61, 76};
    PropManage::InfiniteColorBall = PropManage::InfiniteFireball = PropManage::InfiniteAddFiveBall = false;
}
