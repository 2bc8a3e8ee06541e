// The whole seconds of the clock that start-up and every puzzle scene seed the random generator
// with. A device clock can say anything: before 1970, not a number, infinite, absurdly far on.
#pragma once

#include <cstdint>

namespace wl {

// floor(clockSeconds) as the generator takes it, for any clock at all:
// - from 0 to 2^64 − 1 seconds: that many (every ordinary clock, so every ordinary seed);
// - before 1970 (down to −2^63 s): counted back from 2^64, as a signed second count would be
//   stored, so that each second before 1970 still seeds differently;
// - beyond either end, infinite ones included: held at that end (2^64 − 1, or 2^63);
// - not a number: 0.
std::uint64_t seedSeconds(double clockSeconds);

}  // namespace wl
