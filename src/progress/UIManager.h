// The panel manager: opens panels by type from their templates onto the persistent canvas
// "UIManage", keeps one live instance per type and a stack of the open ones (top = the active
// panel). The panel table is the JSON resource "UIPanelType": {"infoList":[{"panelTypeString",
// "path"}]}. Stack and cache entries whose objects are gone (or going this frame) read as none and
// are skipped; when the last panel closes the level map takes drags and taps again.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/tween.h"
#include "progress/BasePanel.h"
#include "progress/loadingPanel.h"
#include "shared/Enums.h"
#include "shared/ProcessState.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

struct UIPanelInfo {
    UIPanelType panelType = UIPanelType::MainMenuPanel;
    std::string panelTypeString;
    std::string path;
};

class UIManager {
public:
    /// The manager, made on first use (it reads the panel table then).
    static UIManager& Instance();
    static inline bool IsActionUIManage = false;

    /// Pauses the top panel, then enters and pushes the panel of that type.
    void PushPanel(UIPanelType panelType);
    /// As PushPanel with a fresh instance from the template.
    void PushNewPanel(UIPanelType panelType);
    /// Pops and exits the top panel; with `isShowTopPanel` the next one resumes.
    void PopPanel(bool isShowTopPanel);
    void PauseTopPanel();
    void ResumeTopPanel();
    /// The object name of the top panel, or empty.
    std::string GetOpeningPanel();
    /// The top panel when at least two are open.
    BasePanel* GetPeekPanel();
    /// The cached instance of the type, made from its template when there is none.
    BasePanel* GetPanel(UIPanelType type);
    BasePanel* CreatNewPanel(UIPanelType type);
    /// The cached instance of the type, or none; makes nothing.
    BasePanel* CachedPanel(UIPanelType type);
    /// Forgets the cached instance (destroys nothing).
    void DestroyPanel(UIPanelType mUIPanelType);
    /// The persistent canvas "UIManage" (found again once the one it had is gone).
    engine::Transform* CanvasTranfrom();
    /// Renders the canvas with "Main Camera_UI" in a level, else with "Main Camera".
    void switchCamera(loadingPanel::LoadpanelType type);
    /// A short message under `parent` that pops in, stays 1.5 s and goes; a newer one replaces it
    /// at once. `isLivePanel` shows its heart.
    void popMessage(engine::Transform* parent, const std::string& message, bool isLivePanel);
    /// The toast shown now, or none.
    engine::Object* CurrentToast() const { return temp_.get(); }

    /// Reads a panel table; rows with an unknown type or a second row of a type are refused.
    bool ReadPanelTable(const std::string& json);
    const std::map<UIPanelType, std::string>& panelPathDict() const { return panelPathDict_; }
    size_t StackCount();
    /// The types of the open panels, bottom first.
    std::vector<UIPanelType> OpenPanels();
    /// Whether `panel` stands on the stack.
    bool IsOpen(const BasePanel* panel);

    /// A new manager on next use (tests).
    static void Reset();

private:
    UIManager();
    void Push(UIPanelType type, const std::function<BasePanel*()>& take);
    void DropDeadTop();
    static bool Alive(const engine::Ref<BasePanel>& p);

    std::map<UIPanelType, std::string> panelPathDict_;
    std::map<UIPanelType, engine::Ref<BasePanel>> panelDict_;
    struct Entry {
        engine::Ref<BasePanel> panel;
        UIPanelType type;
    };
    std::vector<Entry> panelStack_;
    engine::Ref<engine::Object> canvas_;
    engine::Ref<engine::Object> temp_;
    engine::TweenHandle tempTween_;

public:
    static inline const bool kRegistered = ProcessState::Register("UIManager", &UIManager::Reset);
};
