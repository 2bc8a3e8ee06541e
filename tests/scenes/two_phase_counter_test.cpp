// The two-phase frame counter shared by the title's and the parents screen's decorations.
#include "scenes/two_phase_counter.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

// The phase is judged after the increment. With (3, 5), counts 1 and 2 are First, 3 and 4 are
// Second, and reaching 5 gives Reset and returns the count to 0, so the sixth call is First again.
TEST(TwoPhaseCounter, PhasesByTheNewValueAndAQuietResetFrame) {
  TwoPhaseCounter c(3, 5);
  using P = TwoPhaseCounter::Phase;
  const P expected[] = {P::First, P::First, P::Second, P::Second, P::Reset, P::First, P::First, P::Second};
  for (P e : expected) EXPECT_EQ(c.advance(), e) << c.count();
}

TEST(TwoPhaseCounter, CountsBothPhasesThenRestsOneFrame) {
  struct Case {
    int first, second;
  };
  // A period lasts `second` calls: 75 and 147 give 74 First, 72 Second and one Reset, while 100
  // and 198 give 99, 98 and one.
  for (const Case c : {Case{75, 147}, Case{100, 198}}) {
    TwoPhaseCounter counter(c.first, c.second);
    int firsts = 0, seconds = 0;
    for (int frame = 1; frame <= c.second; ++frame) {
      const auto phase = counter.advance();
      if (frame < c.first) {
        EXPECT_EQ(phase, TwoPhaseCounter::Phase::First) << frame;
        ++firsts;
      } else if (frame < c.second) {
        EXPECT_EQ(phase, TwoPhaseCounter::Phase::Second) << frame;
        ++seconds;
      } else {
        EXPECT_EQ(phase, TwoPhaseCounter::Phase::Reset) << frame;
      }
    }
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(firsts, c.first - 1);
    EXPECT_EQ(seconds, c.second - c.first);
    EXPECT_EQ(counter.advance(), TwoPhaseCounter::Phase::First) << "the next period starts at once";
  }
}

}  // namespace
}  // namespace wl
