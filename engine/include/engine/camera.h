// Orthographic cameras. Each looks at the world from its object's position; orthographicSize is
// half the visible height in world units. The screen is the 720 x 1280 virtual screen in pixels,
// origin at the bottom left (as pointer positions are). Cameras draw in depth order and only the
// layers in their culling mask.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr float kScreenWidth = 720;
    static constexpr float kScreenHeight = 1280;

    float orthographicSize = 5;
    float depth = 0;
    uint32_t cullingMask = 0xffffffffu;
    bool clearsBackground = true;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    /// Normalised part of the screen this camera draws into.
    Rect viewport{0, 0, 1, 1};

    /// The enabled camera tagged "MainCamera" (the first one), else none.
    static Camera* main();
    /// Enabled cameras on active objects, by depth then creation.
    static std::vector<Camera*> allCameras();

    float aspect() const;
    /// World units per screen pixel.
    float unitsPerPixel() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    bool Sees(int layer) const { return (cullingMask >> layer) & 1u; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
