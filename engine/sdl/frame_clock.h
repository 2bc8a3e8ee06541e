// The fixed 30 Hz step of the game from the wall clock: frame k is due at start + k * 1000 / 30 ms.
// After a stall (a slow frame, a sleeping machine) only a few frames are caught up and the rest are
// let go, so that a slow frame never leads to more work and an ever slower one.
//
// A clock fed with the times of a screen's refreshes may take a frame up to `leadMs` before it is
// due: on the refresh nearest its due time rather than the first one after it, so that a refresh
// time that falls a hair before a due time (rounded by the browser, or a screen a little slower
// than 60 Hz) does not hold the frame back a whole refresh. The frames themselves are the same.
#pragma once

#include <cstdint>

namespace wl {

class FrameClock {
 public:
  explicit FrameClock(double startMs, int maxCatchUp = 3, double leadMs = 0)
      : start_(startMs), maxCatchUp_(maxCatchUp), leadMs_(leadMs) {}

  // The number of frames to run now.
  int take(double nowMs);
  // Milliseconds until the next frame is due (0 when one is due already).
  [[nodiscard]] double msUntilNext(double nowMs) const;
  [[nodiscard]] std::int64_t framesTaken() const { return taken_; }

 private:
  [[nodiscard]] std::int64_t dueBy(double nowMs) const;
  double start_;
  int maxCatchUp_;
  double leadMs_;
  std::int64_t scheduled_ = 0;  // frame slots passed (run or let go)
  std::int64_t taken_ = 0;
};

}  // namespace wl
