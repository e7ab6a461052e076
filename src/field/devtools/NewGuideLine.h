// A placeholder component left for the developer's scenes; it does nothing.
#pragma once

#include "engine/component.h"

class NewGuideLine : public engine::Component {};
