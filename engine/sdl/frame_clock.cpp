/*
 * Counts the 30 Hz slots passed by the wall clock and hands out those not yet scheduled.
 */
#include "engine/sdl/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace wl {

std::int64_t FrameClock::dueBy(double nowMs) const {
  const double t = nowMs + leadMs_;
  if (t < start_) return 0;
  return static_cast<std::int64_t>(std::floor((t - start_) * 30.0 / 1000.0 + 1e-9));
}

int FrameClock::take(double nowMs) {
  const std::int64_t due = dueBy(nowMs);
  std::int64_t n = due - scheduled_;
  if (n <= 0) return 0;
  n = std::min<std::int64_t>(n, maxCatchUp_);
  // Slots over the cap count as passed too: with 10 due and a cap of 3, 3 run and 7 are dropped.
  scheduled_ = due;
  taken_ += n;
  return static_cast<int>(n);
}

double FrameClock::msUntilNext(double nowMs) const {
  const double next = start_ + static_cast<double>(scheduled_ + 1) * 1000.0 / 30.0;
  return std::max(0.0, next - leadMs_ - nowMs);
}

}  // namespace wl
