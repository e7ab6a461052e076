/*
 * Keeps a slider between empty and the full value it had at the start. Callers give fractions,
 * which are scaled by maxWidth and written through SetFill. Start has to run first: until it has
 * found the slider, the filling methods do nothing.
 */
#include "play/ProgressBarScript.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/button.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/transform.h"
#include "field/LevelData.h"

void ProgressBarScript::Start() {
    Instance = this;
    slider = GetComponent<engine::Slider>();
    // Read before the bar is emptied; after SetFill(0) the full value would be lost.
    if (slider) maxWidth = slider->value();
    SetFill(0);
    auto* rt = GetComponent<engine::RectTransform>();
    const float w = rt ? rt->rect().w : 0;
    const int thresholds[] = {LevelData::star1, LevelData::star2, LevelData::star3};
    engine::Object* markers[3] = {};
    float xs[3] = {};
    for (int k = 0; k < 3; ++k) {
        markers[k] = gameObject()->Find("Star" + std::to_string(k + 1));
        xs[k] = MarkerX(w, thresholds[k], LevelData::star3);
    }
    // Thresholds close together would stack their stars: each keeps at least a star's width
    // from the next, the third star staying where it is.
    for (int k = 1; k >= 0; --k) {
        // Goes from right to left because each limit uses the neighbour's corrected place. With
        // markers at 50, 60 and 80 and stars 20 wide, the second stays at 60 and the first moves
        // to 40.
        auto* next = markers[k + 1] ? markers[k + 1]->GetComponent<engine::RectTransform>() : nullptr;
        const float room = next ? next->rect().w : 0;
        xs[k] = std::min(xs[k], xs[k + 1] - room);
    }
    for (int k = 0; k < 3; ++k) {
        if (!markers[k]) continue;
        engine::Vec3 p = markers[k]->transform()->localPosition();
        markers[k]->transform()->SetLocalPosition({xs[k], p.y, 0});
    }
}

float ProgressBarScript::MarkerX(float width, int sK, int s3) {
    // A level without a third threshold has every star at the third one's place.
    if (s3 <= 0) return width / 1.1f - width / 2;
    // Widened to 64 bits because a threshold above about 21 million times 100 overflows an int.
    // For width 200 and threshold 50 of 100 the share is 5000 / 110 = 45.45, so the marker sits at
    // 90.9 - 100 = -9.1.
    const auto hundredfold = static_cast<int64_t>(sK) * 100;
    return width * (static_cast<float>(hundredfold) / (static_cast<float>(s3) * 1.1f)) / 100 - width / 2;
}

void ProgressBarScript::SetFill(float value) {
    if (slider) slider->SetValue(std::min(value, maxWidth));
}

void ProgressBarScript::UpdateDisplay(float x) { SetFill(maxWidth * x); }

void ProgressBarScript::ResetBar() { SetFill(0); }

void ProgressBarScript::AddValue(float x) {
    if (slider) SetFill(slider->value() + maxWidth * x);
}

bool ProgressBarScript::IsFull() const { return slider && slider->value() >= maxWidth; }

engine::Routine ProgressBarScript::MoveTo(float x) {
    const float target = std::min(maxWidth * x, maxWidth);
    const float step = maxWidth * 0.01f;
    while (slider && slider->value() != target) {
        const float v = slider->value();
        // The last step is cut to land exactly on the target, which lets the loop's exact
        // comparison end it. A full sweep takes about a hundred steps.
        SetFill(v < target ? std::min(v + step, target) : std::max(v - step, target));
        co_await engine::WaitForSeconds(0.01f);
    }
}

void ProgressBarScript::Reset() { Instance.reset(); }
