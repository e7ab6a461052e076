/*
 * Runs a stack of panels over three stores: a table from type to template path, a cache of the
 * latest instance made for each type, and the stack itself. Both pushes end in Push and differ
 * only in whether the cache may supply the instance. Panels can be destroyed from elsewhere, so
 * stack and cache hold engine references that are tested with Alive before use, and methods that
 * touch the top first discard dead entries there. The canvas and the current toast are held by the
 * same kind of reference.
 */
#include "progress/UIManager.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "progress/MapCamera.h"
#include "shared/SceneNames.h"

namespace {
std::unique_ptr<UIManager> g_manager;
}  // namespace

UIManager& UIManager::Instance() {
    if (!g_manager) {
        // The constructor is private, so std::make_unique could not reach it; the pointer is
        // filled with a plain new.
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

// Adds to the table row by row and keeps the good rows even when it returns false. For rows A, an
// unknown name, then A again, the table ends with the first A, two errors are logged and the
// result is false.
bool UIManager::ReadPanelTable(const std::string& json) {
    // With exceptions switched off, malformed text gives a discarded value, which the next check
    // turns into an error and a false result.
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
        // emplace leaves an existing entry alone, so the first path given for a type wins.
        if (!panelPathDict_.emplace(info.panelType, info.path).second) {
            engine::Log::Error("panel table: a second row for " + info.panelTypeString);
            ok = false;
        }
    }
    return ok;
}

bool UIManager::Alive(const engine::Ref<BasePanel>& p) {
    // A panel whose object goes at the end of this frame is as good as gone.
    return p && !p->gameObject()->destroying();
}

engine::Transform* UIManager::CanvasTranfrom() {
    // An object marked for destruction still has a non-null reference until the frame ends, so it
    // is searched for again in that case too.
    if (!canvas_ || canvas_->destroying()) canvas_ = engine::Find(scene_names::kUIManage);
    return canvas_ ? canvas_->transform() : nullptr;
}

// Makes an instance whether or not one is cached, and returns null when the type has no path, the
// template cannot be made or it carries no panel.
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
    // Replaces the cached instance of this type. An older one that is still open keeps its stack
    // entry and can be closed as usual. A null panel stored here fails Alive, so the next GetPanel
    // tries the template again.
    panelDict_[type] = panel;
    return panel;
}

BasePanel* UIManager::CachedPanel(UIPanelType type) {
    auto it = panelDict_.find(type);
    return it != panelDict_.end() && Alive(it->second) ? it->second.get() : nullptr;
}

BasePanel* UIManager::GetPanel(UIPanelType type) {
    if (BasePanel* cached = CachedPanel(type)) return cached;
    return CreatNewPanel(type);
}

// Trims from the top down and stops at the first live panel. A dead entry beneath a live one stays
// until it surfaces, which is why OpenPanels and IsOpen test each entry themselves.
void UIManager::DropDeadTop() {
    while (!panelStack_.empty() && !Alive(panelStack_.back().panel)) panelStack_.pop_back();
}

void UIManager::PushPanel(UIPanelType panelType) {
    Push(panelType, [&] { return GetPanel(panelType); });
}

void UIManager::PushNewPanel(UIPanelType panelType) {
    Push(panelType, [&] { return CreatNewPanel(panelType); });
}

void UIManager::Push(UIPanelType type, const std::function<BasePanel*()>& take) {
    // The top panel pauses before the new one is taken, as a push has always done.
    DropDeadTop();
    if (!panelStack_.empty()) panelStack_.back().panel->OnPause();
    BasePanel* panel = take();
    if (!panel) return;
    panel->OnEnter();
    // Stacked only after OnEnter has run, so during OnEnter the panel does not count as open and
    // GetOpeningPanel still names the one beneath.
    panelStack_.push_back({panel, type});
}

void UIManager::PopPanel(bool isShowTopPanel) {
    DropDeadTop();
    if (panelStack_.empty()) return;
    // The raw pointer is taken first because pop_back destroys the entry that holds the reference.
    BasePanel* top = panelStack_.back().panel.get();
    panelStack_.pop_back();
    // The panel is already off the stack here, so stack queries made from OnExit see the state
    // after the pop.
    top->OnExit();
    // OnExit may have destroyed further panels, so the top is cleaned again before it is resumed.
    DropDeadTop();
    if (isShowTopPanel && !panelStack_.empty()) panelStack_.back().panel->OnResume();
    // Done whatever isShowTopPanel says: once no panel is open, the map's move ban is lifted.
    if (GetOpeningPanel().empty()) MapCamera::isBanMove = false;
}

void UIManager::PauseTopPanel() {
    DropDeadTop();
    if (!panelStack_.empty()) panelStack_.back().panel->OnPause();
}

void UIManager::ResumeTopPanel() {
    DropDeadTop();
    if (!panelStack_.empty()) panelStack_.back().panel->OnResume();
}

std::string UIManager::GetOpeningPanel() {
    DropDeadTop();
    return panelStack_.empty() ? std::string() : panelStack_.back().panel->gameObject()->name();
}

BasePanel* UIManager::GetPeekPanel() {
    DropDeadTop();
    return panelStack_.size() >= 2 ? panelStack_.back().panel.get() : nullptr;
}

// Only the cache forgets the instance; a stack entry for it remains, and the next GetPanel builds
// a new one.
void UIManager::DestroyPanel(UIPanelType mUIPanelType) { panelDict_.erase(mUIPanelType); }

size_t UIManager::StackCount() {
    DropDeadTop();
    return panelStack_.size();
}

std::vector<UIPanelType> UIManager::OpenPanels() {
    std::vector<UIPanelType> out;
    for (const Entry& e : panelStack_)
        if (Alive(e.panel)) out.push_back(e.type);
    return out;
}

bool UIManager::IsOpen(const BasePanel* panel) {
    for (const Entry& e : panelStack_)
        if (Alive(e.panel) && e.panel.get() == panel) return true;
    return false;
}

// Does nothing without a canvas; when the named camera is not found, the canvas is given a null
// camera.
void UIManager::switchCamera(loadingPanel::LoadpanelType type) {
    engine::Transform* t = CanvasTranfrom();
    auto* canvas = t ? t->gameObject()->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) return;
    const char* name = type == loadingPanel::LoadpanelType::game ? "Main Camera_UI" : scene_names::kMainCamera;
    engine::Object* cam = engine::Find(name);
    canvas->SetWorldCamera(cam ? cam->GetComponent<engine::Camera>() : nullptr);
}

void UIManager::popMessage(engine::Transform* parent, const std::string& message, bool isLivePanel) {
    engine::Object* toast = engine::Instantiate("GamePrefab/popMessage", parent);
    // The old toast is replaced only after the new one exists, so a failed template leaves the
    // current message showing.
    if (!toast) return;
    if (temp_) {
        // The old sequence is stopped before its target is destroyed, so it does not go on scaling
        // an object that is going away.
        tempTween_.Kill();
        engine::Destroy(temp_.get());
    }
    temp_ = toast;
    engine::Transform* t = toast->transform();
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({0.3f, 0.3f, 0.3f});
    if (engine::Object* text = toast->Find("Text"))
        if (auto* label = text->GetComponent<engine::Text>()) label->text = message;
    toast->SetActive(true);
    if (engine::Object* heart = toast->Find("img_heart")) heart->SetActive(isLivePanel);
    // The callback holds a reference, not a raw pointer, because the toast may be gone, for
    // instance with its parent, before the sequence ends.
    engine::Ref<engine::Object> self = toast;
    engine::Sequence s = engine::Tween::NewSequence();
    // The toast lives 0.3 + 1.5 + 0.3 = 2.1 seconds, then the callback destroys it.
    s.Append(engine::Tween::Scale(t, 1, 0.3f).SetEase(engine::Ease::InBack))
        .AppendInterval(1.5f)
        .Append(engine::Tween::Scale(t, 0, 0.3f))
        .AppendCallback([self] {
            if (self) engine::Destroy(self.get());
        });
    tempTween_ = s;
}
