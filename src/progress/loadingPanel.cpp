/*
 * Changes scenes in two ways. As a stacked panel, entering or resuming leads to LoadScense, which
 * schedules a single LoadNow; for the facebook type a polling coroutine first waits for
 * IsAllowSkipMap. LoadNow closes panels, loads the scene and leaves delayed steps behind for the
 * map panel and the camera. Used directly, startLoad runs DirectLoad, which skips that schedule
 * and destroys its own object or its parent after fading. NextLoadType and IsAllowSkipMap are
 * static, so callers set them before any panel exists.
 */
#include "progress/loadingPanel.h"

#include "engine/animation.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "field/GameBallPositionData.h"
#include "progress/GetGameData.h"
#include "progress/LevelsMap.h"
#include "progress/UIManager.h"
#include "progress/mFunctionManager.h"
#include "services/MUmengManage.h"

namespace {
// Instances carry the template's name plus "(Clone)", and GetOpeningPanel returns that object
// name, so this is the text to compare with.
const std::string kMapPanelName = EnumName(UIPanelType::MainMenuPanel) + "(Clone)";
}  // namespace

void loadingPanel::Reset() {
    NextLoadType = LoadpanelType::game;
    IsAllowSkipMap = false;
}

// Looked up on first use and kept; null when there is no first child or it has no animation, so
// callers check the result.
engine::Animation* loadingPanel::GetMLoadingAni() {
    if (!mLoadingAni)
        if (engine::Object* first = gameObject()->GetChild(0)) mLoadingAni = first->GetComponent<engine::Animation>();
    return mLoadingAni.get();
}

engine::Transform* loadingPanel::GetUIManager() { return UIManager::Instance().CanvasTranfrom(); }

// Input switches at once while the alpha takes 0.8 seconds, so a panel fading out already lets
// taps through.
void loadingPanel::Fade(float to) {
    engine::CanvasGroup* g = GetCanvasGroup();
    engine::Tween::Fade(g, to, 0.8f);
    g->interactable = to > 0;
    g->blocksRaycasts = to > 0;
}

void loadingPanel::OnEnter() {
    BasePanel::OnEnter();
    DifferentPanel();
    if (engine::Animation* ani = GetMLoadingAni()) ani->SetEnabled(true);
    // The last sibling is drawn on top, so the loading picture covers the other panels on the
    // canvas.
    transform()->SetAsLastSibling();
}

// Hides the panel but leaves a scheduled load running.
void loadingPanel::OnPause() {
    engine::Log::Debug("LoadingPanel_OnPause");
    Fade(0);
    if (engine::Animation* ani = GetMLoadingAni()) ani->SetEnabled(false);
}

void loadingPanel::OnResume() {
    engine::Log::Debug("LoadingPanel_OnResume");
    Fade(1);
    // Has an effect only when no load is pending; otherwise LoadScense logs and returns.
    LoadScense(NextLoadType);
}

void loadingPanel::OnExit() {
    Fade(0);
    if (engine::Animation* ani = GetMLoadingAni()) ani->SetEnabled(false);
}

void loadingPanel::DifferentPanel() {
    if (NextLoadType == LoadpanelType::facebook) {
        // Entering again while the wait is still running must not start a second one, or two
        // coroutines would watch the same flag.
        if (!facebook_.running()) facebook_ = StartCoroutine(FacebookWait());
    } else {
        LoadScense(NextLoadType);
    }
}

engine::Routine loadingPanel::FacebookWait() {
    for (;;) {
        co_await engine::WaitForSeconds(0.5f);
        if (!IsAllowSkipMap) continue;
        // The target becomes the map, so a later resume loads the map instead of waiting for a
        // login again.
        NextLoadType = LoadpanelType::map;
        // The flag is used up here, so the next login wait starts from false.
        IsAllowSkipMap = false;
        LoadScense(LoadpanelType::map);
        co_return;
    }
}

void loadingPanel::LoadScense(LoadpanelType type) {
    if (LoadPending()) {
        engine::Log::Info("LoadScense: a load is already on its way");
        return;
    }
    // Cleared before the coroutine starts, so LoadPending is true for the whole delay.
    loaded_ = false;
    engine::Ref<loadingPanel> self = this;
    pending_ = StartCoroutine(mFunctionManager::IE_delayAction(
        [self, type] {
            if (self) self->LoadNow(type);
        },
        kBeforeLoad));
}

// Pops until the panel is off the stack, taking everything above it along. A null panel or one
// that is not open closes nothing.
void loadingPanel::CloseDownTo(const BasePanel* panel) {
    UIManager& ui = UIManager::Instance();
    while (panel && ui.IsOpen(panel)) ui.PopPanel(false);
}

void loadingPanel::LoadNow(LoadpanelType type) {
    // Set first because the coroutine that called this may still count as running; from here on
    // LoadPending is false and a new load can be scheduled.
    loaded_ = true;
    // An open profile closes first, with whatever stands over it.
    CloseDownTo(UIManager::Instance().CachedPanel(UIPanelType::Menu_Profile));
    engine::Ref<loadingPanel> self = this;
    if (type == LoadpanelType::game) {
        // Going to a level, the stack is cleared down to this panel before the load; going to the
        // map, that happens a second after it, so the loading picture stays up meanwhile.
        CloseDownTo(this);
        MUmengManage::Instance().StartLevel(GetGameData::GetOpeningLevel());
    } else {
        StartCoroutine(mFunctionManager::IE_delayAction(
            [self] {
                if (!self) return;
                // This panel has to leave first, or the check below would see it on top instead of
                // the map's panel.
                self->CloseDownTo(self.get());
                // The map's panel opens again; one standing under the level already is closed
                // first, so a trip to a level and back leaves the stack as it was.
                UIManager& ui = UIManager::Instance();
                if (ui.GetOpeningPanel() == kMapPanelName) ui.PopPanel(false);
                ui.PushPanel(UIPanelType::MainMenuPanel);
            },
            kMapPanelAfterLoad));
    }
    BeforeSceneLoad();
    if (engine::Animation* ani = GetMLoadingAni()) ani->SetEnabled(false);
    engine::Log::Info("LoadingScense");
    engine::SceneManager::LoadScene(SceneName(type));
    if (type != LoadpanelType::game)
        StartCoroutine(mFunctionManager::IE_delayAction(
            [] {
                if (LevelsMap::_instance) LevelsMap::_instance->GameToMapToGame();
                else engine::Log::Error("back on the map: no level map to reopen a level on");
            },
            kAfterLoad));
    // The camera belongs to the new scene, so it is looked up only some time after the load.
    StartCoroutine(mFunctionManager::IE_delayAction([type] { UIManager::Instance().switchCamera(type); }, kAfterLoad));
}

void loadingPanel::BeforeSceneLoad() { GameBallPositionData::Reset(); }

void loadingPanel::Start() {
    if (engine::Object* circle = gameObject()->Find("loadingCircle")) loadingCircle = circle;
    if (dontDestroy)
        if (engine::Object* parent = gameObject()->parent()) engine::DontDestroyOnLoad(parent);
}

void loadingPanel::Update() {
    if (ableLoading && loadingCircle) {
        engine::Transform* t = loadingCircle->transform();
        // Turns by 2 on each Update, so 60 frames add up to 120.
        t->SetLocalRotation(t->localRotation() - 2.0f);
    }
}

void loadingPanel::startLoad(TypeSceneLoadingTo type) {
    engine::Log::Debug("startLoad");
    StartCoroutine(DirectLoad(type));
}

engine::Routine loadingPanel::DirectLoad(TypeSceneLoadingTo type) {
    ableLoading = true;
    co_await engine::WaitForSeconds(1.0f);
    engine::Log::Debug("LoadingScense");
    engine::SceneManager::LoadScene(type == TypeSceneLoadingTo::LoadGame ? "game" : "map");
    engine::CanvasGroup* g = GetCanvasGroup();
    if (isAutoFadeOut) {
        // The panel leaves both the stack and the cache before its object is destroyed below, so
        // the next push builds a new one.
        UIManager::Instance().PopPanel(false);
        UIManager::Instance().DestroyPanel(UIPanelType::loadingPanel);
        co_await engine::WaitForSeconds(0.5f);
        // The object may be gone before the fade ends, so the callback tests a reference. From
        // startLoad to destruction this branch takes about 1 + 0.5 + 0.8 + 0.1 = 2.4 seconds.
        engine::Ref<engine::Object> self = gameObject();
        engine::Tween::Fade(g, 0, 0.8f).OnComplete([self] {
            if (self) engine::Destroy(self.get(), 0.1f);
        });
    } else {
        // Destroys the parent that Start may have kept across the load, or this object itself when
        // it has no parent.
        engine::Ref<engine::Object> parent = gameObject()->parent() ? gameObject()->parent() : gameObject();
        engine::Tween::Fade(g, 0, 0.5f).OnComplete([parent] {
            if (parent) engine::Destroy(parent.get());
        });
    }
}

