// What the map's level events carry: the number of the level tapped or reached.
#pragma once

struct LevelReachedEventArgs {
    int Number = 0;
};
