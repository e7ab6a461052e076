// A placeholder component left for the developer's scenes; it does nothing.
#pragma once

#include "engine/component.h"

class SelectLevels : public engine::Component {};
