// The ranking strip of the level panels (their child "Panel/Ranking"): the players ranked around
// the player on the opening level. This build has no ranking server: the strip stays empty.
#pragma once

#include "engine/component.h"

class smallRanking : public engine::Component {
public:
    /// Asks for the opening level's ranking and fills the strip.
    void RankingInit();
};
