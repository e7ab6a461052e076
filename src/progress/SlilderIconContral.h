// A row of icons under the child "Background" that fades out once, last icon first, one every
// 0.05 s, each in 0.15 s.
#pragma once

#include <vector>

#include "engine/canvas.h"
#include "engine/component.h"

class SlilderIconContral : public engine::Component {
public:
    std::vector<engine::Ref<engine::CanvasGroup>> mList;

    void Start() override;

private:
    engine::Routine Auto();
};
