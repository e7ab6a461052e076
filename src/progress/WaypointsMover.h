// The player's character on the level map ("Character" under "LevelsMap"). The map places it on
// the highest open level; its walk along the path and its avatar come with the map's path.
#pragma once

#include "engine/component.h"

class WaypointsMover : public engine::Component {};
