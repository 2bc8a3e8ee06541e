#include "engine/random.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace wl {

namespace {

constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15ULL;

// splitmix64's finaliser: every input bit reaches every output bit.
std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

void Random::seed(std::uint64_t s) {
  // The seed is mixed before it becomes the state: a state that followed the seed linearly made
  // seed s + 1 the stream of seed s moved on by one draw, so launches a second apart looked alike.
  state_ = mix(s + kGamma);
}

std::uint64_t Random::next64() {
  // splitmix64: tiny, fast and identical everywhere.
  return mix(state_ += kGamma);
}

double Random::next() { return static_cast<double>(next64() >> 11) * (1.0 / 9007199254740992.0); }

int Random::between(int lo, int hi) {
  if (hi < lo) std::swap(lo, hi);
  const double span = static_cast<double>(hi) - lo + 1;
  int v = lo + static_cast<int>(std::floor(next() * span));
  return std::min(v, hi);
}

}  // namespace wl
