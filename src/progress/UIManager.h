// The panel manager: opens panels by type from their templates onto the persistent canvas
// "UIManage", keeps one live instance per type and a stack of the open ones (top = the active
// panel). The panel table is the JSON resource "UIPanelType": {"infoList":[{"panelTypeString",
// "path"}]}. Entries of panels whose objects are gone read as none and are skipped.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "progress/BasePanel.h"
#include "shared/Enums.h"
#include "shared/ProcessState.h"

namespace engine {
class Transform;
}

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
    /// Forgets the cached instance (destroys nothing).
    void DestroyPanel(UIPanelType mUIPanelType);
    engine::Transform* CanvasTranfrom();

    /// Reads a panel table; rows with an unknown type or a second row of a type are refused.
    bool ReadPanelTable(const std::string& json);
    const std::map<UIPanelType, std::string>& panelPathDict() const { return panelPathDict_; }
    size_t StackCount();

    /// A new manager on next use (tests).
    static void Reset();

private:
    void Push(const std::function<BasePanel*()>& take);
    UIManager();
    void DropDeadTop();

    std::map<UIPanelType, std::string> panelPathDict_;
    std::map<UIPanelType, engine::Ref<BasePanel>> panelDict_;
    std::vector<engine::Ref<BasePanel>> panelStack_;

public:
    static inline const bool kRegistered = ProcessState::Register("UIManager", &UIManager::Reset);
};
