// The fixed 30 Hz step: frames fall due on their grid and a stall is caught up only a little.
#include "engine/sdl/frame_clock.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace wl {
namespace {

TEST(FrameClock, FramesFallDueOnTheGrid) {
  struct Step {
    double now;
    int frames;
  };
  const Step steps[] = {
      {1000, 0},                              // the start
      {1033, 0},                              // frame 1 is due at 1033.33
      {1033.34, 1}, {1040, 0}, {1066.67, 1},  // frame 2
      {1100, 1},                              // frame 3 at exactly 1100
      {1200, 3},                              // frames 4 to 6 at once
      {1200, 0},
  };
  FrameClock clock(1000);
  for (const Step& s : steps) EXPECT_EQ(clock.take(s.now), s.frames) << s.now;
  EXPECT_EQ(clock.framesTaken(), 6);
}

TEST(FrameClock, AStallIsCaughtUpOnlyALittle) {
  FrameClock clock(0, 3);
  EXPECT_EQ(clock.take(100), 3);
  EXPECT_EQ(clock.take(5000), 3);  // 147 frames late: three run, the rest are let go
  EXPECT_EQ(clock.take(5000), 0);
  EXPECT_EQ(clock.take(5034), 1);  // and the step goes on from there, one frame at a time
  EXPECT_EQ(clock.framesTaken(), 7);
  EXPECT_NEAR(clock.msUntilNext(5034), 5066.666 - 5034, 0.01);
}

TEST(FrameClock, WaitsUntilTheNextFrame) {
  FrameClock clock(500);
  EXPECT_NEAR(clock.msUntilNext(500), kFrameMs, 1e-9);
  EXPECT_NEAR(clock.msUntilNext(520), kFrameMs - 20, 1e-9);
  EXPECT_EQ(clock.msUntilNext(600), 0);
  EXPECT_EQ(clock.take(400), 0);  // before the start
}

}  // namespace
}  // namespace wl
