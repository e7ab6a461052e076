// The app root on the UI canvas "UIManage": the first canvas loaded with the map stays for the whole
// run (a copy that comes with a later map load removes itself in its first frame), opens the map's
// panel when nothing is open, and answers the back key (Escape) by the type of the top panel.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "shared/ProcessState.h"

class GameRoot : public engine::Component {
public:
    /// The map's settings menu "MenuSettings" is open.
    static bool IsOpenSettingpanel() { return mOpenSettingpanel; }
    static void IsOpenSettingpanel(bool value) { mOpenSettingpanel = value; }
    static inline bool mOpenSettingpanel = false;
    /// A developer switch the account sync reads.
    static inline bool isDevelopMent = false;

    void Start() override;
    void Update() override;

    /// Shows or hides the settings menu; showing it stops the game logic.
    void ShowSettings(engine::Object* menuSettings);
    /// What the back key does with the panel on top.
    static void BackKey();

    static void Reset();

private:
    static inline engine::Ref<GameRoot> first_;

public:
    static inline const bool kRegistered = ProcessState::Register("GameRoot", &GameRoot::Reset);
};
