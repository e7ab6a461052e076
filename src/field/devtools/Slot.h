// A placeholder component left for the developer's scenes: an id and nothing else.
#pragma once

#include <string>

#include "engine/component.h"

class Slot : public engine::Component {
public:
    std::string id;
};
