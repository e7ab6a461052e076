// The butterfly maker on the level scene's "Creator": a butterfly from its template, flying from
// the side it is given. Nothing in the level asks for one unless a scene does (see
// mainscript::startButterfly).
#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"

class creatorButterFly : public engine::Component {
public:
    static constexpr const char* kButterFlyHd = "GamePrefab/butterFly_hd";
    static constexpr const char* kButterFlyLd = "GamePrefab/butterFly_ld";

    std::string butterFly_hd = kButterFlyHd;
    /// A second template that nothing uses.
    std::string butterFly_ld = kButterFlyLd;

    /// A butterfly at the template's own place, turned as "Creator" is; 1 flies in from the right.
    void createButterFly(int32_t revertButterFly);

    void Start() override;

    /// The templates' looks (a flapping butterfly with a trigger), registered once.
    static void RegisterTemplates();

private:
    std::string butterFly_;  // the template in use
};
