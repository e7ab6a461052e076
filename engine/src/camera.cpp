/*
 * Tracks the enabled cameras and converts points between screen pixels, viewport fractions and
 * world units. OnEnable and OnDisable maintain the list that main and allCameras read. The
 * conversions are orthographic and use the camera's position, size and viewport, but not its
 * rotation.
 */
#include "engine/camera.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

namespace {
std::vector<Camera*>& Live() {
    static std::vector<Camera*> live;
    return live;
}
}  // namespace

void Camera::OnEnable() { Live().push_back(this); }
void Camera::OnDisable() { std::erase(Live(), this); }

// Among enabled cameras with the tag the lowest id wins, whatever the order of enabling; null if
// there is none.
Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Live())
        if (c->gameObject()->CompareTag("MainCamera") && (!best || c->id() < best->id())) best = c;
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, leaving the live list alone; ids break ties so that equal depths keep a fixed
    // order.
    std::vector<Camera*> v = Live();
    std::sort(v.begin(), v.end(), [](Camera* a, Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->id() < b->id();
    });
    return v;
}

float Camera::aspect() const {
    return (kScreenWidth * viewport.w) / std::max(1.0f, kScreenHeight * viewport.h);
}

// orthographicSize is half the visible height: size 5 over 500 pixels gives 10 / 500 = 0.02 units
// per pixel.
float Camera::unitsPerPixel() const { return 2 * orthographicSize / std::max(1.0f, kScreenHeight * viewport.h); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float upp = unitsPerPixel();
    const float cx = kScreenWidth * (viewport.x + viewport.w * 0.5f);
    const float cy = kScreenHeight * (viewport.y + viewport.h * 0.5f);
    Vec3 cam = const_cast<Camera*>(this)->transform()->position();
    // screen.z is the distance from the camera along z, which WorldToScreenPoint gives back by
    // subtracting cam.z.
    return {cam.x + (screen.x - cx) * upp, cam.y + (screen.y - cy) * upp, screen.z + cam.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const float upp = unitsPerPixel();
    const float cx = kScreenWidth * (viewport.x + viewport.w * 0.5f);
    const float cy = kScreenHeight * (viewport.y + viewport.h * 0.5f);
    Vec3 cam = const_cast<Camera*>(this)->transform()->position();
    return {cx + (world.x - cam.x) / upp, cy + (world.y - cam.y) / upp, world.z - cam.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {(screen.x / kScreenWidth - viewport.x) / viewport.w, (screen.y / kScreenHeight - viewport.y) / viewport.h,
            screen.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
    // With viewport.x 0.5 and viewport.w 0.5, a vp.x of 0.5 lands at 0.75 of the screen width.
    Vec3 screen{(viewport.x + vp.x * viewport.w) * kScreenWidth, (viewport.y + vp.y * viewport.h) * kScreenHeight,
                vp.z};
    return ScreenToWorldPoint(screen);
}

}  // namespace engine
