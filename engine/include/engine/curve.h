// Animation curves: values keyed in time, Hermite-interpolated between keys through each key's
// out- and in-tangent (slope in value per second). Outside the keys the curve holds the first or
// last value. An empty curve reads 0.
#pragma once

#include <utility>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line between two keys.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Two keys with flat tangents: eases in and out between the values.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// Keys through (time, value) points with smooth tangents inside and flat ones at both ends.
    static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);

    /// Inserts the key in time order (a key at the same time is replaced); returns its index.
    int AddKey(Keyframe key);
    /// A key with flat tangents.
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    /// Both tangents of the key become the slope between its neighbours (flat at the ends).
    void SmoothTangents(int index);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;  // by time
};

}  // namespace engine
