// The random generator is seeded from the clock's whole seconds, whatever the device's clock says:
// before 1970, not a number, infinite or absurdly far on. Ordinary clocks seed as their seconds,
// and every launch is repeatable: the same clock gives the same draws (the sanitizer job's
// float-cast check fails these launches if a clock ever reaches a cast unclamped).
#include "shell/clock_seed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tools/replay/session.h"

namespace wl {
namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct ClockCase {
  const char* name;
  double clock;
  std::uint64_t seed;
};

const ClockCase kClocks[] = {
    {"the replay's default clock", 1700000000, 1700000000},
    {"part of a second is dropped", 1700000000.99, 1700000000},
    {"the first second of 1970", 0.5, 0},
    {"negative zero", -0.0, 0},
    {"half a second before 1970", -0.5, kMax},
    {"a day before 1970", -86400, kMax - 86399},
    {"the last second a signed count holds before 1970", -9223372036854775808.0, kTopBit},
    {"further back still", -1e300, kTopBit},
    {"minus infinity", -kInf, kTopBit},
    {"the largest whole second below 2^64", 18446744073709549568.0, 18446744073709549568u},
    {"2^64 itself", 18446744073709551616.0, kMax},
    {"1e300 s", 1e300, kMax},
    {"infinity", kInf, kMax},
    {"not a number", kNaN, 0},
    {"a negative not a number", -kNaN, 0},
};

TEST(ClockSeed, EveryClockGivesAWholeSecondCount) {
  for (const ClockCase& c : kClocks) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(seedSeconds(c.clock), c.seed);
  }
}

// The first draws after a scene was seeded: those that start-up and the puzzle scene left.
std::vector<double> drawsAfterLaunch(double clock, const std::string& scene) {
  SessionOptions o;
  o.clockSeconds = clock;
  o.scene = scene;
  ReplaySession s(o);
  s.ms(5600);
  EXPECT_EQ(s.currentScene(), scene);
  std::vector<double> draws;
  draws.reserve(4);
  for (int i = 0; i < 4; ++i) draws.push_back(s.engine().random().next());
  return draws;
}

TEST(ClockSeed, LaunchesWithAnyClockReachTheirSceneAndRepeat) {
  for (const ClockCase& c : kClocks) {
    for (const char* scene : {"title", "puzzle5"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + scene);
      EXPECT_EQ(drawsAfterLaunch(c.clock, scene), drawsAfterLaunch(c.clock, scene));
    }
  }
}

// Start-up seeds at t = 0 and the puzzle, built at the hand-off, at t = 4.5 s: clocks that part
// only in the fraction of a second that carries neither across a whole second seed alike.
TEST(ClockSeed, OnlyTheWholeSecondsOfTheClockMatter) {
  EXPECT_EQ(drawsAfterLaunch(1700000000.0, "puzzle3"), drawsAfterLaunch(1700000000.4, "puzzle3"));
  EXPECT_NE(drawsAfterLaunch(1700000000.4, "puzzle3"), drawsAfterLaunch(1700000000.6, "puzzle3"));
  EXPECT_NE(drawsAfterLaunch(1700000000, "puzzle3"), drawsAfterLaunch(1700000001, "puzzle3"));
  EXPECT_NE(drawsAfterLaunch(-1, "puzzle3"), drawsAfterLaunch(-2, "puzzle3")) << "seconds before 1970 stay apart";
}

}  // namespace
}  // namespace wl
