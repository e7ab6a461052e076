// Pointer events for UI and world objects. Each frame, after input is sampled, the primary
// pointer is hit-tested: UI first (the topmost raycast-target graphic of the topmost canvas, with
// canvas groups that block nothing letting the tap through), then world objects through the
// WorldPicker hook (the physics layer sets it; without it world picking finds nothing).
//
// Events follow touch semantics: while the pointer is held the objects under it (the hit object
// and its ancestors) get enter and exit as it moves; a press sends down to the nearest object
// that handles it; the release sends up to that object, a click when it is released over the
// same click handler, and then exit to everything entered. Handlers are components implementing
// the interfaces below; PointerListeners carries run-time listener lists.
#pragma once

#include <functional>
#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/system.h"

namespace engine {

class Camera;

struct PointerEvent {
    Vec2 position;       // screen pixels, origin bottom left
    Vec2 pressPosition;  // where the press began
    Object* target = nullptr;  // the object that was hit
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};

/// Listener lists for the five pointer events, added at run time.
class PointerListeners : public Component,
                         public PointerEnterHandler,
                         public PointerExitHandler,
                         public PointerDownHandler,
                         public PointerUpHandler,
                         public PointerClickHandler {
public:
    using Listener = std::function<void(const PointerEvent&)>;
    std::vector<Listener> onEnter, onExit, onDown, onUp, onClick;

    void OnPointerEnter(const PointerEvent& e) override { Run(onEnter, e); }
    void OnPointerExit(const PointerEvent& e) override { Run(onExit, e); }
    void OnPointerDown(const PointerEvent& e) override { Run(onDown, e); }
    void OnPointerUp(const PointerEvent& e) override { Run(onUp, e); }
    void OnPointerClick(const PointerEvent& e) override { Run(onClick, e); }

private:
    static void Run(const std::vector<Listener>& list, const PointerEvent& e) {
        auto copy = list;  // a listener may add or clear listeners
        for (auto& l : copy) l(e);
    }
};

/// Returns the topmost object with a collider at a world point (set by the physics layer).
using WorldPicker = Object* (*)(Vec2 worldPoint, uint32_t layerMask);

class EventSystem : public System {
public:
    EventSystem();
    ~EventSystem() override;
    static EventSystem* Get();

    static void SetWorldPicker(WorldPicker picker);
    static WorldPicker worldPicker();
    /// The camera whose view world picking uses (none: the main camera).
    void SetWorldCamera(Camera* cam) { worldCamera_ = cam; }

    /// The topmost UI object whose graphic catches the screen point, or none.
    Object* RaycastUI(Vec2 screen) const;
    /// UI first, then the world.
    Object* Raycast(Vec2 screen) const;
    /// The primary pointer is pressed or held over a UI raycast target this frame.
    static bool IsPointerOverGameObject();

    void AfterInput() override;
    void OnObjectFreed(Object* obj) override;

private:
    /// The world object under the screen point, through the picker.
    Object* PickWorld(Vec2 screen) const;
    void Exit(const PointerEvent& e);
    void Hover(Object* hit, const PointerEvent& e);

    Ref<Camera> worldCamera_;
    std::vector<Ref<Object>> entered_;  // hit object first, then its ancestors
    Ref<Object> pressed_;                // receiver of down/up
    Ref<Object> clickTarget_;            // click handler chosen at the press
    Vec2 pressPosition_;
    bool overUI_ = false;
};

}  // namespace engine
