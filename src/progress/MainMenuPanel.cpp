/*
 * Copies stored gems and current lives into the labels on every update, skipping unset labels.
 */
#include "progress/MainMenuPanel.h"

#include "progress/InitScript.h"
#include "progress/MGameDataInfo.h"

void MainMenuPanel::Update() {
    if (gemsText) gemsText->text = std::to_string(MGameDataInfo::GetGem());
    if (livesText) livesText->text = std::to_string(InitScript::Lifes);
}
