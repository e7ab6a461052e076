// A count of the objects and components that have ended since start-up (their Refs read as none
// from then on). A cache of what Refs point at is still current while the count stays the same.
#pragma once

#include <cstdint>

namespace engine {

uint64_t EndedCount();

namespace detail {
void NoteEnded();
}

}  // namespace engine
