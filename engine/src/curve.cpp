/*
 * Keeps keyframes sorted by time, one per time, and interpolates between neighbours with a cubic
 * Hermite curve. Tangents are in value per unit of time, and outside the keys the first or last
 * value holds.
 */
#include "engine/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // From (0, 1) to (2, 5) the slope is 2. With equal times the second key replaces the first,
    // leaving one key.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
    AnimationCurve c;
    for (auto [t, v] : points) c.AddKey(t, v);
    // A second pass, since each inner tangent needs both neighbours in place.
    for (int i = 0; i < c.length(); ++i) c.SmoothTangents(i);
    return c;
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // Inserting shifts later keys, so indices returned earlier may go stale.
    if (it != keys_.end() && it->time == key.time) *it = key;
    else it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::SmoothTangents(int index) {
    if (index < 0 || index >= length()) return;
    Keyframe& k = keys_[index];
    if (index == 0 || index == length() - 1) {
        k.inTangent = k.outTangent = 0;
        return;
    }
    const Keyframe& a = keys_[index - 1];
    const Keyframe& b = keys_[index + 1];
    // Neighbours (0, 0) and (4, 8) give 2, whatever this key's own value. Their times differ, so
    // the division holds.
    k.inTangent = k.outTangent = (b.value - a.value) / (b.time - a.time);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The end checks leave t strictly inside, so hi has a key before it. A t equal to a key's time
    // starts that key's segment.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& k1 = *hi;
    const Keyframe& k0 = *(hi - 1);
    const float dt = k1.time - k0.time;
    const float m0 = k0.outTangent, m1 = k1.inTangent;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;  // a stepped key holds until the next
    const float s = (t - k0.time) / dt, s2 = s * s, s3 = s2 * s;
    // dt scales the tangents to the 0..1 range of s. With flat tangents and values 0 and 10, s =
    // 0.25 gives 1.5625.
    return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * dt * m0 + (-2 * s3 + 3 * s2) * k1.value +
           (s3 - s2) * dt * m1;
}

}  // namespace engine
