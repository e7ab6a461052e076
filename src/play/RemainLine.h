// A horizontal guide line across the field at a height fitted to the camera, which can shrink
// from both ends.
#pragma once

#include "engine/component.h"
#include "engine/line.h"

class RemainLine : public engine::Component {
public:
    void Start() override;
    void UpdateLine(float step);
    void ResetLine();

private:
    engine::LineRenderer* line = nullptr;
};
