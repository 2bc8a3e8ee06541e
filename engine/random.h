// The game's random generator: seeded from the clock, same sequence on every platform.
#pragma once

#include <cstdint>

namespace wl {

class Random {
 public:
  // Neighbouring seeds (the clock's whole seconds) give unrelated sequences.
  void seed(std::uint64_t s);
  // Uniform in [0, 1).
  double next();
  // Uniform whole number in [lo, hi], both included.
  int between(int lo, int hi);

 private:
  std::uint64_t next64();
  std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace wl
