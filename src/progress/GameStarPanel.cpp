#include "progress/GameStarPanel.h"

void GameStarPanel::PanelSetting() {}
