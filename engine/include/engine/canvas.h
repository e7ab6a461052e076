// UI canvases. A root canvas covers the 720 x 1280 screen; one with a camera is placed in front of
// that camera and scaled so one canvas unit is one screen pixel (so UI and world share world
// space), one without a camera (or whose camera is gone) is drawn over everything in screen
// pixels. The camera can be switched at any time. Its children draw in hierarchy order (a later
// sibling over an earlier one); a nested canvas with overrideSorting draws on its own sort key.
//
// CanvasGroup fades and gates a subtree (alpha, interactable, blocks raycasts), multiplied down
// the hierarchy unless a group ignores its parents. Mask clips its subtree to its rectangle, for
// drawing and for hit-testing.
#pragma once

#include "engine/tween.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class Graphic;
class RenderContext;
class RectTransform;

class Canvas : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    /// A nested canvas sorts on its own key instead of drawing inside its parent canvas.
    bool overrideSorting = false;
    /// Distance of the canvas plane in front of its camera (world units).
    float planeDistance = 10;

    Camera* worldCamera() const { return camera_.get(); }
    void SetWorldCamera(Camera* cam);
    /// The camera that draws this canvas (a nested canvas uses its root's); none: over everything.
    const Camera* drawingCamera() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    /// Its own draw key holder: itself when root or overriding, else the canvas it draws in.
    const Canvas* sortingCanvas() const;

    Canvas();
    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// World point of a canvas-space point to the virtual screen and back, through its camera.
    Vec2 WorldToScreen(Vec3 world) const;
    /// The screen rectangle that a rect transform of this canvas covers.
    Rect ScreenRectOf(const class RectTransform* rt) const;
    Vec3 ScreenToWorld(Vec2 screen) const;

    /// Places root canvases in front of their cameras and lays out rect transforms.
    static void LayoutAll();
    /// Canvases (roots and overriding nested ones) that `camera` draws; none: the overlay ones.
    static std::vector<Canvas*> DrawnBy(const Camera* camera);
    /// Every drawn canvas, back to front.
    static std::vector<Canvas*> InDrawOrder();

    /// Draws this canvas's subtree (stopping at overriding nested canvases).
    void Draw(RenderContext& ctx);

    /// A graphic in draw order with what gates it, for hit-testing.
    struct Hit {
        Graphic* graphic;
        bool blocks;  // every group above lets raycasts through it
        Rect clip;
    };
    /// The graphics of this canvas in draw order.
    void CollectHits(std::vector<Hit>& out);

private:
    /// Puts a root canvas in front of its camera (or on the screen) and lays out its tree.
    void Place();
    /// Lays out every rect transform of the tree, each against its parent's rectangle.
    void LayoutTree();
    Ref<Camera> camera_;
    // What the layout and the draw and hit walks remember of the tree (canvas.cpp).
    struct TreeCache;
    std::unique_ptr<TreeCache> tree_;
};

class CanvasGroup : public Component, public IColorTarget {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// For tweens.
    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    // Fades reach the group through its alpha.
    Color GetColor() const override { return {1, 1, 1, alpha}; }
    void SetColor(Color c) override { alpha = c.a; }
};

/// Clips the subtree to this object's rectangle.
class Mask : public Component {};

/// The groups' gates over an object: alpha multiplied, interactable and blocks-raycasts and-ed.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupsOver(const Object* obj);

}  // namespace engine
