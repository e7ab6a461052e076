#include "progress/UIManager.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "shared/SceneNames.h"

namespace {
std::unique_ptr<UIManager> g_manager;
}

UIManager& UIManager::Instance() {
    if (!g_manager) {
        g_manager.reset(new UIManager());
        IsActionUIManage = true;
    }
    return *g_manager;
}

void UIManager::Reset() {
    g_manager.reset();
    IsActionUIManage = false;
}

UIManager::UIManager() {
    if (auto text = engine::Resources::LoadText("UIPanelType")) ReadPanelTable(*text);
}

bool UIManager::ReadPanelTable(const std::string& json) {
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.contains("infoList") || !doc["infoList"].is_array()) {
        engine::Log::Error("panel table: not a JSON object with an \"infoList\" array");
        return false;
    }
    bool ok = true;
    for (const auto& row : doc["infoList"]) {
        UIPanelInfo info;
        info.panelTypeString = row.value("panelTypeString", "");
        info.path = row.value("path", "");
        auto type = EnumParse<UIPanelType>(info.panelTypeString);
        if (!type) {
            engine::Log::Error("panel table: unknown panel type \"" + info.panelTypeString + "\"");
            ok = false;
            continue;
        }
        info.panelType = *type;
        if (!panelPathDict_.emplace(info.panelType, info.path).second) {
            engine::Log::Error("panel table: a second row for " + info.panelTypeString);
            ok = false;
        }
    }
    return ok;
}

engine::Transform* UIManager::CanvasTranfrom() {
    engine::Object* canvas = engine::Find(scene_names::kUIManage);
    return canvas ? canvas->transform() : nullptr;
}

BasePanel* UIManager::CreatNewPanel(UIPanelType type) {
    auto it = panelPathDict_.find(type);
    if (it == panelPathDict_.end()) {
        engine::Log::Error("no panel template for " + EnumName(type));
        return nullptr;
    }
    engine::Object* obj = engine::Instantiate(it->second);
    if (!obj) return nullptr;
    if (engine::Transform* canvas = CanvasTranfrom()) obj->transform()->SetParent(canvas, false);
    BasePanel* panel = obj->GetComponent<BasePanel>();
    if (!panel) engine::Log::Error("panel template " + it->second + " carries no panel");
    panelDict_[type] = panel;
    return panel;
}

BasePanel* UIManager::GetPanel(UIPanelType type) {
    auto it = panelDict_.find(type);
    if (it != panelDict_.end() && it->second) return it->second.get();
    return CreatNewPanel(type);
}

void UIManager::DropDeadTop() {
    while (!panelStack_.empty() && !panelStack_.back()) panelStack_.pop_back();
}

void UIManager::PushPanel(UIPanelType panelType) { Push([&] { return GetPanel(panelType); }); }

void UIManager::PushNewPanel(UIPanelType panelType) { Push([&] { return CreatNewPanel(panelType); }); }

void UIManager::Push(const std::function<BasePanel*()>& take) {
    // The top panel pauses before the new one is taken, as a push has always done.
    DropDeadTop();
    if (!panelStack_.empty()) panelStack_.back()->OnPause();
    BasePanel* panel = take();
    if (!panel) return;
    panel->OnEnter();
    panelStack_.push_back(panel);
}

void UIManager::PopPanel(bool isShowTopPanel) {
    DropDeadTop();
    if (panelStack_.empty()) return;
    BasePanel* top = panelStack_.back().get();
    panelStack_.pop_back();
    top->OnExit();
    DropDeadTop();
    if (isShowTopPanel && !panelStack_.empty()) panelStack_.back()->OnResume();
    // Once nothing is open the map takes drags and clicks again (with the map camera).
}

void UIManager::PauseTopPanel() {
    DropDeadTop();
    if (!panelStack_.empty()) panelStack_.back()->OnPause();
}

void UIManager::ResumeTopPanel() {
    DropDeadTop();
    if (!panelStack_.empty()) panelStack_.back()->OnResume();
}

std::string UIManager::GetOpeningPanel() {
    DropDeadTop();
    return panelStack_.empty() ? std::string() : panelStack_.back()->gameObject()->name();
}

BasePanel* UIManager::GetPeekPanel() {
    DropDeadTop();
    return panelStack_.size() >= 2 ? panelStack_.back().get() : nullptr;
}

void UIManager::DestroyPanel(UIPanelType mUIPanelType) { panelDict_.erase(mUIPanelType); }

size_t UIManager::StackCount() {
    DropDeadTop();
    return panelStack_.size();
}
