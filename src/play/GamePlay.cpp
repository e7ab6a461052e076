/*
 * Carries out the work tied to a change of level state. A request enters through the static setter
 * and reaches SetStatus on the live instance, which starts a coroutine or shows an object before
 * it stores the new state. The win routine is the long path: it drops the field, spends the
 * remaining moves as shots, waits for tagged bubbles to go and ends in StoreResult. gameStatus and
 * its atomic copy are written together, so both kinds of reader see the same state.
 */
#include "play/GamePlay.h"

#include <cstdio>

#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/settings.h"
#include "field/BallString.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "play/AudioManager.h"
#include "play/SoundBase.h"
#include "play/mainscript.h"
#include "progress/GetGameData.h"
#include "progress/UIManager.h"
#include "shared/SceneNames.h"

using engine::Object;

GameState GamePlay::GameStatus() {
    if (GamePlay* gp = Instance.get()) return gp->gameStatus;
    return GameState::BlockedGame;
}

void GamePlay::GameStatus(GameState value) {
    if (GamePlay* gp = Instance.get()) gp->SetStatus(value);
}

void GamePlay::Awake() {
    Instance = this;
    // The atomic outlives the component and may still hold BlockedGame from the last OnDestroy, so
    // it is set again here.
    sharedStatus = static_cast<int>(gameStatus);
}

void GamePlay::OnDestroy() {
    // If a newer GamePlay has already taken Instance, the older one going away must not clear it
    // or mark the new level blocked.
    if (Instance.get() != this) return;
    Instance.reset();
    sharedStatus = static_cast<int>(GameState::BlockedGame);
}

void GamePlay::SetStatus(GameState v) {
    GameState c = gameStatus;
    if (v == c) {
        // Repeating a state does nothing, except that each WaitAfterClose request starts its own
        // one-second wait.
        if (v == GameState::WaitAfterClose) StartCoroutine(WaitAfterClose());
        return;
    }
    switch (v) {
        case GameState::GameOver:
            StartCoroutine(LoseAction());
            break;
        case GameState::Win:
            // WinAction sets this flag and nothing in this class clears it, so Win, Playing, Win
            // runs the sequence once.
            if (!winStarted) {
                if (Object* canvas = engine::Find(scene_names::kCanvas)) {
                    if (Object* icon = canvas->Find("Target/WinIcon")) icon->SetActive(true);
                    // The target counter's text goes.
                    if (Object* target = canvas->Find("Target"))
                        if (auto* text = target->GetComponent<engine::Text>()) text->SetEnabled(false);
                }
                // The HUD draws that text on its own canvas, under the same name.
                if (Object* hud = engine::Find(scene_names::kCanvasMoves))
                    if (Object* counter = hud->Find("Target"))
                        if (auto* text = counter->GetComponent<engine::Text>()) text->SetEnabled(false);
                StartCoroutine(WinAction());
            }
            break;
        case GameState::WaitAfterClose:
            StartCoroutine(WaitAfterClose());
            break;
        case GameState::Tutorial:
            // Tutorial is entered only from Playing; asked for during PreTutorial, say, the
            // request turns into Playing.
            v = c == GameState::Playing ? GameState::Tutorial : GameState::Playing;
            break;
        case GameState::PreTutorial:
            if (c != GameState::Playing) ShowPreTutorial();
            break;
        default:
            break;
    }
    gameStatus = v;
    sharedStatus = static_cast<int>(v);
}

engine::Routine GamePlay::WaitAfterClose() {
    co_await engine::WaitForSeconds(1);
    GameStatus(GameState::Playing);
}

void GamePlay::ShowPreTutorial() {
    if (Object* canvas = engine::Find(scene_names::kCanvas))
        if (Object* p = canvas->Find("PreTutorial")) p->SetActive(true);
}

// Calls come in pairs: true makes the effect and keeps its handle, false destroys it. A false
// without an effect only hides the banner.
void GamePlay::ShowLevelCleared(bool show) {
    if (Object* canvas = engine::Find(scene_names::kCanvas))
        if (Object* p = canvas->Find("LevelCleared")) p->SetActive(show);
    if (show) {
        EampWin = engine::Instantiate("GameAnimaionPrefab/Win");
    } else if (EampWin) {
        engine::Destroy(EampWin.get());
        EampWin.reset();
    }
}

// From the starting -3 the first calls give -2.7 and -2.4. The limit is tested after the step, so
// a returned x can pass 3 or -3 by up to one step before the sweep turns.
float GamePlay::NextShotX() {
    if (EampshotLeft) {
        EampX += EampAddAnge;
        if (EampX > 3) EampshotLeft = false;
    } else {
        EampX -= EampAddAnge;
        if (EampX < -3) EampshotLeft = true;
    }
    return EampX;
}

void GamePlay::GameWinShotAngle(ball* mball) {
    float x = NextShotX();
    if (!mball) return;
    if (auto* body = mball->GetmThisGameobjectRigidbody2D()) body->AddForce({x, 7});
}

engine::Routine GamePlay::DelayedWinChange() {
    co_await engine::WaitForSeconds(1.3f);
    Object* o = engine::CreateObject("win_change");
    AudioManager::GetAudio().PlayByName(EnumName(AudioEnum::win_change), o, 0.75f, 1, true);
}

engine::Routine GamePlay::WinAction() {
    engine::Log::Debug("WinAction");
    MGameSwitch::GetGameLogicActiveStatue(false);
    // Set before the first wait, so a second Win arriving during the sequence finds it.
    winStarted = true;
    ShowLevelCleared(true);
    if (Object* music = engine::Find("Music")) music->SetActive(false);
    AudioManager::GetAudio().StopMusic();
    AudioManager::GetAudio().PlaySound(AudioEnum::win);
    StartCoroutine(DelayedWinChange());
    co_await engine::WaitForSeconds(1);

    // Vertical levels wait 2.5 s in all before the field drops (1 + 1 + 0.5), the others 1 s.
    if (LevelData::Mode() == ModeGame::Vertical) {
        co_await engine::WaitForSeconds(1);
        if (Object* pots = engine::Find("CanvasPots"))
            if (Object* black = pots->Find("Black")) black->SetActive(false);
        co_await engine::WaitForSeconds(0.5f);
    } else if (LevelData::Mode() == ModeGame::CleanAllBall) {
        engine::Log::Info("ModeGame.CleanAllBall");
    }

    // The field drops.
    for (Object* o : engine::FindGameObjectsWithTag(BallString::BallTagString))
        if (auto* b = o->GetComponent<ball>()) b->StartFall();
    // Handles, because the balls are used again after the bonus shots and may be destroyed during
    // those waits. A tagged ball in this folder has had StartFall already, so StartFall must bear
    // repeated calls.
    std::vector<engine::Ref<ball>> remembered;
    if (Object* meshes = engine::Find(scene_names::kMeshes))
        if (Object* field = meshes->Find(scene_names::kBalls))
            for (ball* b : field->GetComponentsInChildren<ball>(true)) remembered.emplace_back(b);
    for (auto& b : remembered)
        if (b) b->StartFall();
    // A debug text, not a failure: kept out of the error lines.
    engine::Log::Debug("控制剩余的Ball的逻辑");

    // Every move left goes out as a bonus bubble, one each 0.05 s.
    while (LevelData::LimitAmount() > 0) {
        mainscript* ms = mainscript::Instance.get();
        Grid* cat = ms ? ms->GetBoxCatapult_Grid() : nullptr;
        if (cat && cat->Busy()) {
            if (Grid* second = ms->GetBoxSecond_Grid()) second->CouldCreatBall(true);
            Object* o = cat->Busy();
            cat->CleanBusy();
            o->transform()->SetParent(ms->Balls ? ms->Balls->transform() : nullptr);
            // The push goes through the ball's Rigidbody2D, so the body must exist before
            // GameWinShotAngle.
            if (!o->GetComponent<engine::Rigidbody2D>()) o->AddComponent<engine::Rigidbody2D>();
            ball* b = o->GetComponent<ball>();
            GameWinShotAngle(b);
            // The tag makes the shot count in the last wait loop, which holds the result back
            // while tagged bubbles remain.
            o->SetTag(BallString::BallTagString);
            if (b) b->PushBallAFterWin();
        }
        // A move is spent even when the launcher was empty; otherwise the loop would not end. Ten
        // moves take about 0.5 s.
        LevelData::LimitAmount(LevelData::LimitAmount() - 1);
        co_await engine::WaitForSeconds(0.05f);
    }

    for (auto& b : remembered)
        if (b) b->StartFall();
    // After this pause the tag is polled about 100 times at most, as waited adds up the 0.1 s
    // steps asked for, not measured time.
    co_await engine::WaitForSeconds(2);
    // A bubble that never reaches a pot must not hold the result back for ever.
    for (float waited = 0; !engine::FindGameObjectsWithTag(BallString::BallTagString).empty() && waited < kMaxFallWait; waited += 0.1f)
        co_await engine::WaitForSeconds(0.1f);
    StoreResult();
}

void GamePlay::StoreResult() {
    mainscript* ms = mainscript::Instance.get();
    if (!ms) return;
    int n = ms->currentLevel;
    int score = mainscript::Score();
    SoundBase::PlayOnce(&SoundBase::aplauds);
    // Three stars are decided before storing, so the store and the result panel agree.
    if (score > LevelData::star3) ms->stars = 3;
    char key[40];
    std::snprintf(key, sizeof key, "Level.%03d.StarsCount", n);
    // Only a better result is written: 2 stars stored and 1 won leaves 2. Level 7 uses the keys
    // Level.007.StarsCount and Score7.
    if (engine::Settings::GetInt(key, 0) < ms->stars) engine::Settings::SetInt(key, ms->stars);
    std::string scoreKey = "Score" + std::to_string(n);
    if (engine::Settings::GetInt(scoreKey, 0) < score) engine::Settings::SetInt(scoreKey, score);
    // A won level is what a damaged store must not lose: it goes into the last good copy now.
    engine::Settings::KeepGoodCopy();
    GetGameData::PushScoreDataToDic(n, score, ms->stars);
    ShowLevelCleared(false);
    engine::Log::Debug("Open GameCountPanel");
    UIManager::Instance().PushPanel(UIPanelType::GameCountPanel);
}

engine::Routine GamePlay::LoseAction() {
    AudioManager::GetAudio().StopMusic();
    AudioManager::GetAudio().PlaySound(AudioEnum::lose);
    MGameSwitch::GetGameLogicActiveStatue(false);
    // A loss with moves left opens no panel here.
    if (LevelData::LimitAmount() <= 0) UIManager::Instance().PushPanel(UIPanelType::ContinuePanel);
    co_await engine::WaitForSeconds(0.1f);
}

void GamePlay::Reset() {
    Instance.reset();
    sharedStatus = static_cast<int>(GameState::Playing);
}
