// A placeholder component left for the developer's scenes: a point of a guide, without steps.
#pragma once

#include "engine/component.h"

class GuidePoint : public engine::Component {};
