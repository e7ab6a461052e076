// Small value types of the engine: 2D and 3D vectors, colours, rectangles and a few helpers.
// Positions are Vec3 (z orders nothing, but templates carry it); physics works in Vec2.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Small float value types and stateless helpers for positions, colours, rectangles and angles,
// which can be called in any order. Vec2 and Vec3 convert into each other implicitly, so planar
// and world code mix without casts. Interpolation clamps t to 0..1 and cannot run past its end,
// except in LerpUnclamped. Angles go in and out in degrees; radians appear only inside
// Vec2::Angle.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of the floats, with no tolerance: values that differ only by rounding are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, so compare it with a squared distance: (3, 4) gives 25, not 5.
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // A vector too short to have a reliable direction becomes zero instead of being divided by
        // almost nothing, so the result has length 1 or 0 and callers must cope with 0.
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    /// Angle in degrees from `from` to `to`, 0..180.
    static float Angle(Vec2 from, Vec2 to);
    // `normal` must have length 1, or the result is scaled wrongly; its sign does not matter. For
    // dir (1, -1) and normal (0, 1) the dot is -1, giving (1, 1).
    static Vec2 Reflect(Vec2 dir, Vec2 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engines we follow
    // Drops z silently: a Vec3 that passes through a Vec2 and back returns with z 0.
    // Vec2::Distance therefore measures two Vec3 in the plane, while Vec3::Distance counts z.
    constexpr operator Vec2() const { return {x, y}; }  // NOLINT
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

/// RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color a, Color b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    /// From 0xRRGGBB (alpha 1).
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        // Bits above the low 24 are masked off, so alpha comes only from the second argument.
        // 0xFF8000 gives r 1, g 128/255 (about 0.502), b 0.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside, so a point on the shared edge of two touching rectangles is
    // in both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

namespace mathf {
// Needs lo <= hi; std::clamp is undefined otherwise.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Lands exactly on the target once it is within one step, so callers may test for equality: 0
    // towards 1 by 0.4 goes 0.4, 0.8, 1.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    // The tolerance is 1e-6 up to magnitude 1 and grows with the larger value beyond that: about
    // 0.001 near 1000.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
/// Angle wrapped to (-180, 180].
inline float DeltaAngle(float from, float to) {
    // fmod keeps the sign of the difference and leaves it within one turn, so a single correction
    // is enough: 350 to 10 gives -340, then 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
}  // namespace mathf

inline float Vec2::Angle(Vec2 from, Vec2 to) {
    float denom = std::sqrt(from.SqrLength() * to.SqrLength());
    // Either vector being zero would make the division below 0/0; such a pair reports 0 degrees.
    if (denom < 1e-15f) return 0;
    // Rounding can push the ratio of parallel vectors just past 1, where acos returns NaN, hence
    // the clamp.
    return std::acos(std::clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

}  // namespace engine
