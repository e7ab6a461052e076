#include "progress/LevelsMap.h"

#include "engine/log.h"
#include "field/LevelData.h"
#include "progress/MGameDataInfo.h"
#include "progress/UIManager.h"
#include "progress/loadingPanel.h"
#include "progress/mFunctionManager.h"

int LevelsMapEvent::Add(Handler handler) {
    handlers_.emplace_back(next_, std::move(handler));
    return next_++;
}

void LevelsMapEvent::Remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void LevelsMapEvent::Raise(LevelsMap* sender, const LevelReachedEventArgs& args) const {
    auto copy = handlers_;  // a handler may unsubscribe
    for (auto& h : copy) h.second(sender, args);
}

void LevelsMap::Awake() { _instance = this; }

void LevelsMap::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

bool LevelsMap::IsLevelLocked(int number) { return number > 1 && MGameDataInfo::GetStarForLevel(number - 1) <= 0; }

void LevelsMap::OnLevelSelected(int number) {
    if (!LevelSelected.HasHandlers() || IsLevelLocked(number)) return;
    engine::Log::Info("LevelSelected:" + std::to_string(number));
    LevelSelected.Raise(_instance.get(), LevelReachedEventArgs{number});
}

void LevelsMap::SkipLevel(int level, float delaytime) {
    auto tap = [level] {
        if (level < 1 || level > LevelData::MaxLevel || IsLevelLocked(level)) return;
        OnLevelSelected(level);
        MGameDataInfo::LastOpenLevel(level);
    };
    if (delaytime == 0) tap();
    else StartCoroutine(mFunctionManager::IE_delayAction(tap, delaytime));
}

void LevelsMap::SkipLevel1(int level) {
    SkipLevel(level, 0);
    UIManager& ui = UIManager::Instance();
    if (ui.GetOpeningPanel() != EnumName(UIPanelType::GameStarPanel) + "(Clone)") {
        engine::Log::Error("SkipLevel1: the start panel of level " + std::to_string(level) + " did not open");
        return;
    }
    ui.PopPanel(true);
    ui.PauseTopPanel();
    loadingPanel::NextLoadType = loadingPanel::LoadpanelType::game;
    ui.PushPanel(UIPanelType::loadingPanel);
}

void LevelsMap::GameToMapToGame() {
    if (MGameDataInfo::LastLevelIsWin()) MGameDataInfo::LastOpenLevel(MGameDataInfo::LastOpenLevel() + 1);
    SkipLevel(MGameDataInfo::LastOpenLevel(), 0);
}
