// The +5 that flies to the level's moves counter when five moves are bought or a five-moves boost
// is used: shown at the start with its end bursts hidden, it waits 0.5 s, moves to the counter in
// 1 s, lights the bursts 0.8 s into the move, stops its trail 0.3 s later, and 0.7 s after that it
// hides and the moves arrive: 2.3 s in all.
#pragma once

#include <functional>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class Object;
}

namespace add_five {

/// The moves counter's world position, or none when the level has no counter.
bool MovesCounter(engine::Vec3& out);
/// The flight of `effect` (an object with the children named in scene_names) from `from` to `to`;
/// `arrived` runs at its end. The caller starts it on its own component; without an effect
/// object only the wait runs.
engine::Routine Fly(engine::Ref<engine::Object> effect, engine::Vec3 from, engine::Vec3 to, std::function<void()> arrived);

}  // namespace add_five
