/*
 * Polls one value per frame for a HUD label, picking the source by the object name cached at
 * start. Moves, score, level, lives and gems go through the hub, while target progress and boost
 * stocks are worked out here. Start has to find the text first, since without it Update returns at
 * once.
 */
#include "play/Counter.h"

#include <algorithm>

#include "engine/text.h"
#include "field/CleanBallData.h"
#include "field/LevelData.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "progress/mFunctionManager.h"

void Counter::Start() {
    label = GetComponent<engine::Text>();
    mName = name();
    if (!label) return;
    // LastVertical starts at 0, so UpdateTarget writes nothing while the count is 0, and "0-6"
    // stands until the first progress.
    label->text = mName == "Target" && LevelData::Mode() == ModeGame::Vertical ? "0-6" : "0";
}

void Counter::Update() {
    engine::Text* text = label.get();
    if (!text) return;
    mFunctionManager* hub = mFunctionManager::Instance();
    if (mName == "Moves") hub->Counter_Update_Move(text);
    else if (mName == "Score" || mName == "Scores") hub->Counter_Update_Score(text);
    else if (mName == "Level") hub->Counter_Update_Level(text);
    else if (mName == "Lifes") hub->Counter_Update_Lifes(text);
    else if (mName == "Gems") hub->UpdateUIGems(text);
    else if (mName == "Target") UpdateTarget();
    else UpdateBoosts();
}

void Counter::UpdateTarget() {
    mainscript* ms = mainscript::Instance.get();
    const int count = ms ? ms->TargetCounter1() : 0;
    // Out of `max`, the count held to 0..max.
    auto outOf = [&](int max, int& last) {
        // With max 6, a count of 8 is held to 6 and shows "6-6"; a further rise to 9 gives 6 again
        // and leaves the text alone.
        const int c = std::clamp(count, 0, max);
        if (c == last) return;
        last = c;
        label->text = std::to_string(c) + "-" + std::to_string(max);
    };
    switch (LevelData::Mode()) {
        case ModeGame::Vertical: outOf(6, LastVertical); break;
        case ModeGame::Rounded: outOf(1, LastRounded); break;
        case ModeGame::Animals: {
            const int total = ms ? ms->TotalTargets : 0;
            // Either number can change the text, so both must match before the write is skipped.
            if (count == LastAnimals && total == LastAnimals2) return;
            LastAnimals = count;
            LastAnimals2 = total;
            label->text = std::to_string(count) + "-" + std::to_string(total);
            break;
        }
        case ModeGame::CleanAllBall:
            label->text = std::to_string(CleanBallData::UIBallNumber());
            break;
    }
}

void Counter::UpdateBoosts() {
    InitScript* init = InitScript::Instance;
    if (!init) return;
    using Look = InitScript::BallBoostUIStatue;
    if (mName == "5BallsBoost") {
        Eamp5BallsBoost = init->FiveBallsBoost();
        // This stock is remembered even at zero, so a look is requested once per change: readings
        // of 2, 0, 0 give Use, Add, then nothing.
        if (Eamp5BallsBoost == m5BallsBoost) return;
        m5BallsBoost = Eamp5BallsBoost;
        if (Eamp5BallsBoost <= 0) {
            InitScript::UIShowBallBoost(BoostType::FiveBallsBoost, Look::Add);
            return;
        }
        InitScript::UIShowBallBoost(BoostType::FiveBallsBoost, Look::Use);
        label->text = std::to_string(Eamp5BallsBoost);
        return;
    }
    // The colour and fire balls keep their last stock while they have none, so the add look
    // is shown again every frame until some comes in.
    int* last = nullptr;
    int* now = nullptr;
    BoostType type = BoostType::None;
    if (mName == "ColorBallBoost") {
        EampColorBallBoost = init->ColorBallBoost();
        last = &mColorBallBoost, now = &EampColorBallBoost, type = BoostType::ColorBallBoost;
    } else if (mName == "FireBallBoost") {
        EampFireBallBoost = init->FireBallBoost();
        last = &mFireBallBoost, now = &EampFireBallBoost, type = BoostType::FireBallBoost;
    } else {
        // An object name that matches no counter ends here and keeps the "0" set by Start.
        return;
    }
    if (*now == *last) return;
    if (*now <= 0) {
        InitScript::UIShowBallBoost(type, Look::Add);
        return;
    }
    InitScript::UIShowBallBoost(type, Look::Use);
    *last = *now;
    label->text = std::to_string(*now);
}
