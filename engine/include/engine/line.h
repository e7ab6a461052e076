// Line strokes: a polyline of a few points drawn as quads, its width going from startWidth to
// endWidth times widthMultiplier and its colour from startColor to endColor along the length.
// Points are in the world, or in the object's space when useWorldSpace is off.
#pragma once

#include "engine/tween.h"

#include <memory>
#include <vector>

#include "engine/renderer.h"

namespace engine {

class Sprite;

class LineRenderer : public Renderable, public IColorTarget {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    std::shared_ptr<Sprite> sprite;  // stretched along each segment; none: flat colour

    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetPositionCount(int n) { points_.resize(std::max(0, n)); }
    Vec3 GetPosition(int i) const { return i >= 0 && i < positionCount() ? points_[i] : Vec3{}; }
    void SetPosition(int i, Vec3 p) {
        if (i >= 0 && i < positionCount()) points_[i] = p;
    }
    void SetPositions(const std::vector<Vec3>& pts) { points_ = pts; }

    /// For tweens: the start colour (the end colour follows its alpha).
    Color color() const { return startColor; }
    Color GetColor() const override { return startColor; }
    void SetColor(Color c) override {
        startColor = c;
        endColor.a = c.a;
    }

    void Draw(RenderContext& ctx) override;

private:
    std::vector<Vec3> points_;
};

}  // namespace engine
