// The soak: the game played tour after tour through every scene (the title, each puzzle played
// to its end, the parents screen) for a given number of frames, every frame drawn by a real
// software renderer so that the texture cache loads and frees pictures as on a device. It
// reports resident memory after the first tour and at the end, and checks on every return to the
// title that the loaded pictures and sounds are back to what the title alone holds.
#pragma once

#include <cstdint>
#include <ostream>

namespace wl::stress {

// Returns 0 when memory stayed within bounds and every count came back, 1 otherwise.
int runSoak(std::uint64_t frames, std::ostream& out);

}  // namespace wl::stress
