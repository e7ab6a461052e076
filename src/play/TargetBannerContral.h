// The target banner at the start of a level, on the object "GameTargetBanner": one of three
// banner templates, shown for 3.5 s over the field (its pictures raised above the field, its
// particles started).
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

class TargetBannerContral : public engine::Component {
public:
    // The banner templates by resource path.
    std::string Banner1, Banner2, Banner3;
    engine::Vec3 BannerShowScale{1.06f, 1.06f, 1.06f};
    engine::Vec3 BannerShowPostion{0, 0, 0};

    /// Banner1 below 2, Banner2 for 2, Banner3 above; the banner made, or none.
    engine::Object* ShowBanner(int bannernumber);
};
