// The scene loader. Stacked use: a caller sets NextLoadType and pushes the panel; two seconds after
// it enters, the stack is readied for the new scene (the loading panel and whatever was pushed over
// it close), the landing-cell data is reset and the scene of that name loads; back on the map the
// map's panel opens again 1 s later, and 1.5 s after the load the map reopens a level's start
// panel and the canvas takes the new scene's camera. A pause and resume of the panel keeps the one
// load already scheduled. Direct use: the start screen's own loading object spins for 1 s, loads
// "map" and fades out over it.
#pragma once

#include "engine/handle.h"
#include "engine/routine.h"
#include "progress/BasePanel.h"
#include "shared/ProcessState.h"

namespace engine {
class Animation;
class Object;
class Transform;
}  // namespace engine

class loadingPanel : public BasePanel {
public:
    enum class LoadpanelType { game = 0, map = 1, facebook = 2 };
    enum class TypeSceneLoadingTo { LoadMap = 0, LoadGame = 1 };

    static inline LoadpanelType NextLoadType = LoadpanelType::game;
    /// Set by the social login once it and the account update are done.
    static inline bool IsAllowSkipMap = false;

    static constexpr float kBeforeLoad = 2.0f;
    static constexpr float kMapPanelAfterLoad = 1.0f;
    static constexpr float kAfterLoad = 1.5f;

    /// The spinner of the direct load.
    engine::Ref<engine::Object> loadingCircle;
    /// The spinner turns.
    bool ableLoading = false;
    /// The direct load also closes the stacked loading panel (off on the start screen).
    bool isAutoFadeOut = true;
    /// Keeps the parent object (the start screen's canvas) across the load, to fade out over it.
    bool dontDestroy = false;

    static const char* SceneName(LoadpanelType type) { return type == LoadpanelType::game ? "game" : "map"; }

    /// The frame animation on the panel's first child.
    engine::Animation* GetMLoadingAni();
    /// The persistent canvas "UIManage".
    engine::Transform* GetUIManager();

    /// The direct load of "game" (LoadGame) or "map".
    void startLoad(TypeSceneLoadingTo type);
    /// Routes an enter: waits for the social login, or schedules the load.
    void DifferentPanel();
    /// Loads the scene of `type` two seconds from now, unless a load is already scheduled.
    void LoadScense(LoadpanelType type);
    /// A load is scheduled and has not happened yet.
    bool LoadPending() const { return pending_.running() && !loaded_; }

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    void Start() override;
    void Update() override;

    /// What every load does just before the scene changes.
    static void BeforeSceneLoad();
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("loadingPanel", &loadingPanel::Reset);

private:
    void Fade(float to);
    void LoadNow(LoadpanelType type);
    /// Closes the panels over this one and this one, none resumed.
    void CloseDownToThis();
    engine::Routine FacebookWait();
    engine::Routine DirectLoad(TypeSceneLoadingTo type);

    engine::Ref<engine::Animation> mLoadingAni;
    engine::RoutineHandle pending_;
    bool loaded_ = false;
    engine::RoutineHandle facebook_;
};
