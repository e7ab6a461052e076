/*
 * Fills the win panel on entry, then runs its reveals on timers: stars from a coroutine, the
 * record effect from a named delayed call. The buttons don't load scenes themselves; they store
 * the destination in loadingPanel::NextLoadType and pop the panel. OnExit then fades it, and Leave
 * hands over to the loading panel. isNewRecord links the record effect to pausing and resuming, so
 * that a panel opened on top isn't drawn over by it.
 */
#include "progress/GameCountPanel.h"

#include "engine/graphic.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "online/smallRanking.h"
#include "play/AudioManager.h"
#include "play/mainscript.h"
#include "progress/GetGameData.h"
#include "progress/InitScript.h"
#include "progress/LevelPanelButtons.h"
#include "progress/MGameDataInfo.h"
#include "progress/MapCamera.h"
#include "progress/UIManager.h"
#include "progress/loadingPanel.h"
#include "rewards/GameTypeCollect.h"
#include "services/MUmengManage.h"
#include "services/SDKManager.h"

namespace {

const char* const kRecord = "Panel/Main/Vfx_NewRecord";

std::string StarPath(int i) { return "Panel/Main/stars/star_" + std::to_string(i); }

}  // namespace

// The method is registered under a string because PanelDataSetting starts it by that string
// through Invoke; the two spellings must stay the same.
void GameCountPanel::Awake() {
    if (engine::Object* o = gameObject()->Find("Panel/Main/img_pic")) tipPic = o->GetComponent<engine::Image>();
    newScore = gameObject()->Find("Panel/Main/Image_newScore");
    RegisterMethod("delayShowNewRecord", [this] { delayShowNewRecord(); });
}

void GameCountPanel::Start() {
    ButtonSetting();
    for (int i = 0; i < 3; ++i) star[static_cast<size_t>(i)] = gameObject()->Find(StarPath(i));
}

void GameCountPanel::OnEnter() {
    BasePanel::OnEnter();
    MGameDataInfo::LastLevelIsWin(true);
    MGameSwitch::GetGameLogicActiveStatue(false);
    levelpanels::PopIn(gameObject());
    PanelDataSetting();
    MUmengManage::Instance().FinishLevel(GetGameData::GetOpeningLevel());
    ReserverActiveFBBtn();
    StartCoroutine(IE_delayAction(0.1f, [this] {
        AudioManager::GetAudio().PlayByName(EnumName(AudioEnum::winBlock), gameObject(), 0.5f, false);
    }));
    GameTypeCollect::Instance().IsUpdateLocalCollectData(true);
}

void GameCountPanel::PanelDataSetting() {
    int level = GetGameData::GetOpeningLevel();
    if (engine::Object* o = gameObject()->Find("Panel/Main/Text_score"))
        if (auto* text = o->GetComponent<engine::Text>()) {
            // A level without a score entry shows 0.
            GetGameData::LevelScore* entry = GetGameData::WinModeScore(level);
            text->text = std::to_string(entry ? entry->NowScore : 0);
        }
    if (engine::Object* o = gameObject()->Find("Panel/Main/Image_level/Text"))
        if (auto* text = o->GetComponent<engine::Text>()) text->text = "Level " + std::to_string(level);
    if (engine::Object* o = gameObject()->Find("Panel/Ranking"))
        if (auto* ranking = o->GetComponent<smallRanking>()) ranking->RankingInit();
    // The mode is used directly as an index, so it has to stay within the four pictures of
    // midModeIMG.
    if (tipPic) tipPic->sprite = midModeIMG[static_cast<size_t>(LevelData::Mode())];
    setStars();
    if (engine::Settings::GetInt("hasNewScore", 0) == 1) Invoke("delayShowNewRecord", 2.5f);
}

// Looks the stars up again, so the reveal doesn't depend on Start having filled the array. Scale
// zero hides all three first; stars not earned simply stay that way, and with 0 stars no coroutine
// starts.
void GameCountPanel::setStars() {
    for (int i = 0; i < 3; ++i) {
        star[static_cast<size_t>(i)] = gameObject()->Find(StarPath(i));
        if (star[static_cast<size_t>(i)]) star[static_cast<size_t>(i)]->transform()->SetLocalScale({0, 0, 0});
    }
    mainscript* level = mainscript::Instance.get();
    engine::Log::Info("=========星星数量=========" + std::to_string(level ? level->stars : 0));
    if (level && level->stars > 0) StartCoroutine(showStars(level->stars));
}

// Star i begins at 0.4 + 0.6 * i seconds and lands 0.4 s later. With three stars the starts are at
// 0.4, 1.0 and 1.6 s and the bursts at 0.8, 1.4 and 2.0 s, ahead of the record effect at 2.5 s. A
// change to these waits should keep that order.
engine::Routine GameCountPanel::showStars(int starNum) {
    int n = std::min(starNum, 3);
    for (int i = 0; i < n; ++i) {
        engine::Object* s = star[static_cast<size_t>(i)].get();
        if (!s) continue;
        // Fully transparent at triple size, so the enlarged star can't be seen before its fade
        // begins.
        if (auto* img = s->GetComponent<engine::Image>()) img->SetColor({1, 1, 1, 0});
        s->transform()->SetLocalScale({3, 3, 3});
    }
    co_await engine::WaitForSeconds(0.4f);
    for (int i = 0; i < n; ++i) {
        // Fetched anew after the wait, since the object may have gone meanwhile. A missing star
        // still uses up its 0.6 s, which keeps the rhythm of the others.
        engine::Object* s = star[static_cast<size_t>(i)].get();
        if (s) {
            if (auto* img = s->GetComponent<engine::Image>()) engine::Tween::Fade(img, 1, 0.2f);
            float to = i == 1 ? 1.0f : 0.8f;  // the middle star ends larger than the side ones
            engine::Tween::Scale(s->transform(), to, 0.4f).OnComplete([this, i] {
                // The burst hangs on "star0" to "star2", not on the scaled "star_0" to "star_2",
                // so the star's own 0.8 or 1.0 doesn't shrink it. Without that parent or a
                // template there is neither burst nor sound.
                engine::Object* parent = gameObject()->Find("Panel/Main/stars/star" + std::to_string(i));
                if (!parent || starBurst.empty()) return;
                engine::Object* burst = engine::Instantiate(starBurst, parent->transform());
                if (!burst) return;
                burst->transform()->SetLocalScale({1, 1, 1});
                burst->transform()->SetLocalPosition({0, 0, 0});
                burst->SetActive(true);
                AudioManager::GetAudio().PlaySound(EnumName(AudioEnum::star));
                engine::Destroy(burst, 0.7f);
            });
        }
        co_await engine::WaitForSeconds(0.6f);
    }
}

void GameCountPanel::delayShowNewRecord() {
    if (engine::Object* fx = gameObject()->Find(kRecord)) fx->SetActive(true);
    AudioManager::GetAudio().PlaySound(EnumName(AudioEnum::newscore));
    isNewRecord = true;
}

// Hides the effect by scaling its children to 0 rather than deactivating it, because the
// activeSelf check must still pass when the resume call scales them back to 1.
engine::Routine GameCountPanel::switchEffect(bool isPause, float delayTime) {
    if (delayTime > 0) co_await engine::WaitForSeconds(delayTime);  // none: at once
    engine::Object* fx = gameObject()->Find(kRecord);
    if (!fx || !fx->activeSelf()) co_return;
    float s = isPause ? 0.0f : 1.0f;
    for (engine::Transform* child : fx->transform()->children()) child->SetLocalScale({s, s, s});
}

engine::Routine GameCountPanel::IE_delayAction(float delaytime, std::function<void()> action) {
    co_await engine::WaitForSeconds(delaytime);
    if (action) action();
}

// The wired_ flag makes a repeated call harmless: without it each button would be wired again.
void GameCountPanel::ButtonSetting() {
    if (wired_) return;
    wired_ = true;
    auto wire = [this](const char* path, std::function<void()> action) { levelpanels::Wire(gameObject(), path, std::move(action)); };
    // The destination is set before the pop, since the pop starts the way out that ends in the
    // loading panel. The lambdas below copy leaveFor, as this local is gone by the time a button
    // is pressed.
    auto leaveFor = [](loadingPanel::LoadpanelType where) {
        loadingPanel::NextLoadType = where;
        UIManager::Instance().PopPanel(false);
        SDKManager::AD_PlayIntersitial(false, nullptr);
    };
    wire("Panel/Main/RePlayBtn", [leaveFor] { leaveFor(loadingPanel::LoadpanelType::game); });
    wire("Panel/Main/NextBtn", [leaveFor] {
        // From the level being played (a level opened from the command line has no map choice).
        int next = GetGameData::GetOpeningLevel() + 1;
        // Past the last level the choice stays on it: with a MaxLevel of 200, winning 200 gives
        // 201 and then 200 again.
        if (next > LevelData::MaxLevel) next -= 1;
        InitScript::openLevel = next;  // so that a second Next goes on from here
        engine::Settings::SetInt("OpenLevel", next);
        MGameDataInfo::LastOpenLevel(MGameDataInfo::LastOpenLevel() + 1);
        leaveFor(loadingPanel::LoadpanelType::game);
    });
    wire("Panel/Main/CloseBtn", [leaveFor] { leaveFor(loadingPanel::LoadpanelType::map); });
    wire("Panel/Ranking/btn_more", [] { UIManager::Instance().PushPanel(UIPanelType::RankingPanel); });
    levelpanels::WireLogin(gameObject(), "Panel/Ranking/btn_fb");
}

void GameCountPanel::ButtonCloseLogic() {
    loadingPanel::NextLoadType = loadingPanel::LoadpanelType::map;
    UIManager::Instance().PopPanel(false);
}

void GameCountPanel::ReserverActiveFBBtn() {
    levelpanels::RecheckLogin(gameObject(), "Panel/Ranking/btn_fb", mFBBtn, "GameCountPanel:FBBtn is null");
}

void GameCountPanel::OnPause() {
    BasePanel::OnPause();
    if (isNewRecord) StartCoroutine(switchEffect(true, 0));
}

void GameCountPanel::OnResume() {
    BasePanel::OnResume();
    ReserverActiveFBBtn();
    // The effect comes back 0.4 s after the resume, while OnPause hides it at once.
    if (isNewRecord) StartCoroutine(switchEffect(false, 0.4f));
}

// Input is cut before the 0.3 s fade, so a second tap can't press a button on a panel that is
// already leaving.
void GameCountPanel::OnExit() {
    engine::CanvasGroup* g = GetCanvasGroup();
    g->blocksRaycasts = false;
    g->interactable = false;
    engine::Tween::Fade(g, 0, 0.3f).OnComplete([this] { Leave(); });
}

// Runs once the fade is complete; the panel manager gives up its entry for this panel before the
// loading panel is pushed.
void GameCountPanel::Leave() {
    MapCamera::isBanMove = false;
    UIManager::Instance().DestroyPanel(UIPanelType::GameCountPanel);
    UIManager::Instance().PushPanel(UIPanelType::loadingPanel);
    engine::Destroy(gameObject());
    if (engine::Object* music = engine::Find("win_change")) engine::Destroy(music);
}
