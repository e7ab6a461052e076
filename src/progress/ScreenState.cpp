#include "progress/ScreenState.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/event_system.h"
#include "engine/graphic.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "progress/MGameDataInfo.h"
#include "progress/MapLevel.h"
#include "progress/UIManager.h"

namespace progress {

namespace {

constexpr float kH = engine::Camera::kScreenHeight;

std::string PathOf(const engine::Object* o) {
    std::string path = o->name();
    for (const engine::Object* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// The nearest object from `o` up with an enabled click handler, as the pointer events pick it.
engine::Object* ClickTarget(engine::Object* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (dynamic_cast<engine::PointerClickHandler*>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

// A click handler that would act on a click now.
bool Pressable(engine::Object* o) {
    for (auto& c : o->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* b = dynamic_cast<engine::Button*>(c.get())) {
            if (b->IsInteractable()) return true;
        } else if (auto* l = dynamic_cast<engine::PointerListeners*>(c.get())) {
            // A press or a release acts as well as a click (the tutorials' tap areas).
            if (!l->onClick.empty() || !l->onDown.empty() || !l->onUp.empty()) return true;
        } else if (dynamic_cast<engine::PointerClickHandler*>(c.get())) {
            return true;
        }
    }
    return false;
}

bool ScreenRectOf(engine::Object* o, engine::Rect& out) {
    if (auto* rt = o->GetComponent<engine::RectTransform>()) {
        for (engine::Object* p = o; p; p = p->parent())
            if (auto* canvas = p->GetComponent<engine::Canvas>()) {
                out = canvas->rootCanvas()->ScreenRectOf(rt);
                return true;
            }
        return false;
    }
    auto* look = o->GetComponentInChildren<engine::SpriteRenderer>();
    engine::Camera* cam = engine::Camera::main();
    if (!look || !cam) return false;
    engine::Vec3 w[4];
    look->WorldCorners(w);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& p : w) {
        engine::Vec3 s = cam->WorldToScreenPoint(p);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

nlohmann::json TappableButtons() {
    nlohmann::json out = nlohmann::json::array();
    auto* events = engine::EventSystem::Get();
    if (!events) return out;
    engine::Canvas::LayoutAll();
    // Candidates top-most first: UI graphics from the top of the draw order down, then world
    // objects in creation order.
    std::vector<engine::Object*> candidates;
    std::unordered_set<engine::Id> seen;
    // A whole canvas that takes taps is tapped where its hit graphic is, not over the screen.
    std::unordered_map<engine::Id, engine::Object*> spotOf;
    auto add = [&](engine::Object* o, engine::Object* hit = nullptr) {
        if (o && seen.insert(o->id()).second) {
            candidates.push_back(o);
            if (auto* canvas = o->GetComponent<engine::Canvas>(); hit && canvas && canvas->isRootCanvas()) spotOf[o->id()] = hit;
        }
    };
    auto canvases = engine::Canvas::InDrawOrder();
    std::vector<engine::Canvas::Hit> hits;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        hits.clear();
        (*it)->CollectHits(hits);
        for (auto h = hits.rbegin(); h != hits.rend(); ++h) add(ClickTarget(h->graphic->gameObject()), h->graphic->gameObject());
    }
    for (engine::Object* o : engine::AllObjects())
        if (o->activeInHierarchy() && !o->GetComponent<engine::RectTransform>()) add(ClickTarget(o));
    for (engine::Object* o : candidates) {
        if (o->destroying() || !Pressable(o)) continue;
        if (auto* level = o->GetComponent<MapLevel>(); level && level->IsLocked) continue;  // a tap opens nothing
        engine::Rect r;
        auto spot = spotOf.find(o->id());
        if (!ScreenRectOf(spot != spotOf.end() ? spot->second : o, r) || r.w <= 0 || r.h <= 0) continue;
        engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        if (centre.x < 0 || centre.y < 0 || centre.x > engine::Camera::kScreenWidth || centre.y > kH) continue;
        // Only what a tap at its centre would reach: nothing drawn over it takes the tap.
        if (ClickTarget(events->Raycast(centre)) != o) continue;
        out.push_back({{"path", PathOf(o)}, {"sx", centre.x}, {"sy", kH - centre.y}, {"w", r.w}, {"h", r.h}});
    }
    return out;
}

nlohmann::json ScreenState() {
    nlohmann::json j;
    j["scene"] = engine::SceneManager::ActiveSceneName();
    nlohmann::json panels = nlohmann::json::array();
    for (UIPanelType t : UIManager::Instance().OpenPanels()) panels.push_back(EnumName(t));
    j["panels"] = panels;
    j["buttons"] = TappableButtons();
    j["gems"] = MGameDataInfo::GetGem();
    return j;
}

}  // namespace progress
