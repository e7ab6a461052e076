// A reloader of the map (used after a social login): drops the persistent canvas and the hub, then
// loads the map anew 1 s later.
#pragma once

#include "engine/component.h"

class FBLoading : public engine::Component {
public:
    void Start() override;
};
