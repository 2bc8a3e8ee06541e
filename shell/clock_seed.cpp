#include "shell/clock_seed.h"

#include <cmath>
#include <limits>

namespace wl {

std::uint64_t seedSeconds(double clockSeconds) {
  if (std::isnan(clockSeconds)) return 0;
  const double whole = std::floor(clockSeconds);
  // 2^64 and −2^63 are exact as doubles; every double in [−2^63, 2^64) converts without overflow.
  constexpr double kTop = 18446744073709551616.0;
  constexpr double kBottom = -9223372036854775808.0;
  if (whole >= kTop) return std::numeric_limits<std::uint64_t>::max();
  if (whole >= 0) return static_cast<std::uint64_t>(whole);
  if (whole < kBottom) return std::uint64_t{1} << 63;
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(whole));
}

}  // namespace wl
