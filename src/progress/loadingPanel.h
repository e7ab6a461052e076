// The scene loader panel: a caller sets NextLoadType and pushes the panel; two seconds after it
// enters, the landing-cell data is reset and the scene of that name loads. The login wait, the
// map return and the camera switch come with the progress screens.
#pragma once

#include "progress/BasePanel.h"
#include "shared/ProcessState.h"

class loadingPanel : public BasePanel {
public:
    enum class LoadpanelType { game = 0, map = 1, facebook = 2 };

    static inline LoadpanelType NextLoadType = LoadpanelType::game;
    static inline bool IsAllowSkipMap = false;

    static const char* SceneName(LoadpanelType type) { return type == LoadpanelType::game ? "game" : "map"; }

    void OnEnter() override;
    /// Loads the scene of `type` two seconds from now.
    void LoadScense(LoadpanelType type);
    /// What every load does just before the scene changes.
    static void BeforeSceneLoad();

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("loadingPanel", &loadingPanel::Reset);
};
