// A pop-in: each time its object is shown it starts at FristScale and eases to DefaultScale in
// UpdateTime seconds.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

class UpdateScale : public engine::Component {
public:
    engine::Vec3 FristScale{1.5f, 1.5f, 1.5f};
    engine::Vec3 DefaultScale{1, 1, 1};
    float UpdateTime = 0.25f;

    void OnEnable() override;
};
