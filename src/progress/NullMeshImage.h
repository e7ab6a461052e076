// An invisible UI element that still takes taps over its rectangle, like any other graphic.
#pragma once

#include "engine/graphic.h"

class NullMeshImage : public engine::Graphic {
public:
    void DrawGraphic(engine::RenderContext&, float) override {}
};
