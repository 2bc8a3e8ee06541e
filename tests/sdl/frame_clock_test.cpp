// The fixed 30 Hz step: frames fall due on their grid, a stall is caught up only a little, and a
// clock fed with a screen's refresh times takes one frame on every second refresh of 60 Hz.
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

// The browser gives refresh times rounded down to a tenth of a millisecond, so that the 60 Hz
// refresh meant for a due time comes just before it. Taking frames up to 4 ms early (less than half
// a 120 Hz refresh),
// every game frame lands on every second refresh (every fourth at 120 Hz), from any starting
// refresh, one frame each time; without it the frames slip by a refresh now and then.
TEST(FrameClock, OnScreenRefreshesFramesLandEvenly) {
  const auto refresh = [](double hz, int k) { return std::floor(k * 1000.0 / hz * 10) / 10; };
  struct Screen {
    double hz;
    int refreshesPerFrame;
  };
  for (const Screen screen : {Screen{60, 2}, Screen{120, 4}, Screen{59.94, 2}}) {
    for (int first = 0; first < 8; ++first) {
      SCOPED_TRACE(std::to_string(screen.hz) + " Hz from refresh " + std::to_string(first));
      FrameClock clock(refresh(screen.hz, first), 3, 4);
      int last = first, uneven = 0;
      for (int k = first + 1; k < first + 600; ++k) {
        const int n = clock.take(refresh(screen.hz, k));
        if (n == 0) continue;
        uneven += n != 1 || k - last != screen.refreshesPerFrame;
        last = k;
      }
      // A 59.94 Hz screen falls one refresh behind 30 frames a second every 16.7 s: none in ten.
      EXPECT_EQ(uneven, 0);
    }
  }
  // The same screen without the lead.
  FrameClock late(0, 3);
  int uneven = 0, last = 0;
  for (int k = 1; k < 600; ++k) {
    const int n = late.take(refresh(60, k));
    if (n == 0) continue;
    uneven += n != 1 || k - last != 2;
    last = k;
  }
  EXPECT_GT(uneven, 0) << "rounded refresh times delay no frame: the lead is not what this test shows";
}

}  // namespace
}  // namespace wl
