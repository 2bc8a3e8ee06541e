// The fixed 30 Hz step of the game from the wall clock: frame k is due at start + k * 1000 / 30 ms.
// After a stall (a slow frame, a sleeping machine) only a few frames are caught up and the rest are
// let go, so that a slow frame never leads to more work and an ever slower one.
#pragma once

#include <cstdint>

namespace wl {

class FrameClock {
 public:
  explicit FrameClock(double startMs, int maxCatchUp = 3) : start_(startMs), maxCatchUp_(maxCatchUp) {}

  // The number of frames to run now.
  int take(double nowMs);
  // Milliseconds until the next frame is due (0 when one is due already).
  [[nodiscard]] double msUntilNext(double nowMs) const;
  [[nodiscard]] std::int64_t framesTaken() const { return taken_; }

 private:
  [[nodiscard]] std::int64_t dueBy(double nowMs) const;
  double start_;
  int maxCatchUp_;
  std::int64_t scheduled_ = 0;  // frame slots passed (run or let go)
  std::int64_t taken_ = 0;
};

}  // namespace wl
