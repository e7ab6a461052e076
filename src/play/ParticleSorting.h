// Draws the particles of its object on the sorting layer with id 2, at `sortingOrder`.
#pragma once

#include "engine/component.h"

class ParticleSorting : public engine::Component {
public:
    int sortingOrder = 1;

    void Start() override;
};
