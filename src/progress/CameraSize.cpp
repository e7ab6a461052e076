/*
 * Picks an orthographic size from the screen's rounded height-to-width ratio and applies it once
 * to the map camera. For example, 1920 / 1080 = 1.777... rounds to 1.78 and gives 7.1.
 */
#include "progress/CameraSize.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/scene.h"

namespace {

/// x rounded to two decimals, a tie going to the even hundredth (2.125 gives 2.12).
double RoundHalfEven2(double x) {
    double scaled = x * 100;
    double floor = std::floor(scaled);
    double frac = scaled - floor;
    // Binary doubles rarely hold an exact tie: treat a hair's breadth as one.
    constexpr double kTie = 1e-9;
    double r;
    if (std::fabs(frac - 0.5) < kTie)
        r = std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
    else
        r = std::round(scaled);
    return r / 100;
}

bool Is(double r, double v) { return std::fabs(r - v) < 1e-6; }

}  // namespace

std::optional<float> CameraSize::SizeFor(float width, float height) {
    // Keeps the division below from meeting a zero width.
    if (width <= 0) return std::nullopt;
    double r = RoundHalfEven2(static_cast<double>(height) / width);
    if (Is(r, 1.6)) return 6.4f;
    if (Is(r, 1.78)) return 7.1f;
    if (Is(r, 1.5)) return 6.0f;
    if (Is(r, 1.33)) return 5.34f;
    if (Is(r, 1.67)) return 6.68f;
    if (Is(r, 2)) return 8.0f;
    if (Is(r, 2.07)) return 8.27f;
    if (r > 2.1) return 8.45f;
    if (Is(r, 1.25)) return 5.0f;
    // Only ratios from 2.01 to 2.10, except 2.07, get this far. For 1080 x 2200 the ratio is 2.04
    // and the size is (2200 - 2160) * 0.0045 + 8 = 8.18.
    if (r > 2) return static_cast<float>((height + width / -1080.0 * 2160) * 0.0045 + 8);
    return std::nullopt;
}

void CameraSize::Start() {
    if (engine::SceneManager::ActiveSceneName() != "map") return;
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    if (auto size = SizeFor(engine::Camera::kScreenWidth, engine::Camera::kScreenHeight)) cam->orthographicSize = *size;
}
