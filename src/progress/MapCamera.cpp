/*
 * Holds the view inside the map by keeping its centre half a view from each edge: with size 7.1
 * and heights 0 to 100, y stays between 7.1 and 92.9.
 */
#include "progress/MapCamera.h"

#include <algorithm>

#include "engine/camera.h"

engine::Vec2 MapCamera::ApplyBounds(engine::Vec2 p) const {
    float h = 2 * (Camera ? Camera->orthographicSize : 5.0f);
    float w = h * engine::Camera::kScreenWidth / engine::Camera::kScreenHeight;
    float x = std::min(std::max(p.x, Bounds.x + w / 2), Bounds.x + Bounds.w - w / 2);
    float y = std::min(std::max(p.y, Bounds.y + h / 2), Bounds.y + Bounds.h - h / 2);
    return {x, y};
}

void MapCamera::SetPosition(engine::Vec2 position) {
    engine::Vec2 p = ApplyBounds(position);
    engine::Vec3 now = transform()->position();
    // Only the height follows the request; x stays 0 and the depth is kept.
    transform()->SetPosition({0, p.y, now.z});
}
