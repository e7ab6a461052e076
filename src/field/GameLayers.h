// The physics layers of a level and which of them collide. One place for the numbers and names
// that the bubble, cell and border code uses, and the collision matrix that the level scene
// applies: cells only ever touch the field's own bubbles, so a falling or launcher bubble can
// never be captured by a cell.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace GameLayers {

constexpr int Popped = 0;     // a popped bubble on its way out
constexpr int UI = 5;         // the first-ball display and other screen objects
constexpr int Ball = 9;       // a bubble fixed in the field (mask 512)
constexpr int Mesh = 10;      // the cells' colliders (mask 1024)
constexpr int Bee = 12;       // the seated bees: only falling bubbles strike them
constexpr int Falling = 13;   // a bubble dropping to the pots
constexpr int Border = 14;    // the walls and the top border
constexpr int Launcher = 17;  // a bubble in a launcher slot or in flight

constexpr unsigned Mask(int layer) { return 1u << layer; }

/// The layer names (the physics layer table of the engine takes them as they stand).
constexpr std::array<std::pair<int, std::string_view>, 8> kNames{{
    {Popped, "Default"},
    {UI, "UI"},
    {Ball, "Ball"},
    {Mesh, "Mesh"},
    {Bee, "Bee"},
    {Falling, "FallBall"},
    {Border, "Border"},
    {Launcher, "LauncherBall"},
}};

/// Layer pairs that never collide; every other pair does.
constexpr std::array<std::pair<int, int>, 9> kIgnored{{
    {Mesh, Launcher},    // a flying bubble lands through the bubble contact, never a cell's
    {Mesh, Falling},     // a falling bubble must not be seated again
    {Mesh, Popped},
    {Mesh, Border},
    {Mesh, Mesh},
    {Falling, Ball},     // falling bubbles pass through the field
    {Falling, Launcher},
    {Falling, Falling},
    {Launcher, Launcher},
}};

/// Whether two layers collide under the matrix above; a bee meets falling bubbles only.
constexpr bool Collide(int a, int b) {
    if (a == Bee || b == Bee) return (a == Bee ? b : a) == Falling;
    for (auto [x, y] : kIgnored)
        if ((x == a && y == b) || (x == b && y == a)) return false;
    return true;
}

/// Names the layers and sets the collision matrix in the engine's physics.
void Apply();

}  // namespace GameLayers
