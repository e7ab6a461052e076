// A start-up hook on "Canvas2" of the first scene, kept for the whole run: readies the services and
// the account, and sets the effect sound and the first start-music clip going.
#pragma once

#include "engine/component.h"

class Development_shoedebug : public engine::Component {
public:
    void Awake() override;
    void Start() override;
};
