// A placeholder left for the developer's tools: the guide points that would be listened to.
#pragma once

#include <vector>

#include "engine/handle.h"
#include "field/devtools/GuidePoint.h"

class GuidePointObserve {
public:
    std::vector<engine::Ref<GuidePoint>> ListListen;
};
