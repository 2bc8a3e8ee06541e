// Pieces whose tray scale is unusual: built above their return scale they shrink to it before
// the child can touch them; built below it they keep their size until first pressed and come
// back larger after a miss. Each grows to full size while held and shrinks frame by frame after
// a miss at its puzzle's step.
#include <gtest/gtest.h>

#include "tests/puzzle/puzzle_visit.h"

namespace wl::testing {
namespace {

struct ScaleCase {
  const char* scene;
  std::size_t slot;
  double resting;              // once the puzzle is on screen, before any touch
  std::vector<double> grow;    // frame by frame while held, from the press
  std::vector<double> shrink;  // frame by frame after a miss, from full size
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.scene << " slot " << c.slot; }

const ScaleCase kCases[] = {
    {"puzzle4", 4, 0.21, {0.41, 0.61, 0.81, 1}, {0.8, 0.6, 0.4, 0.21, 0.21}},
    {"puzzle5", 6, 0.2, {0.4, 0.6, 0.8, 1}, {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.2}},
    {"puzzle9", 2, 0.3, {0.5, 0.7, 0.9, 1}, {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.3}},
    {"puzzle9", 4, 0.7, {0.9, 1, 1, 1}, {0.9, 0.8, 0.7, 0.7}},
    {"puzzle9", 7, 0.6, {0.8, 1, 1, 1}, {0.9, 0.8, 0.7, 0.6, 0.6}},
    {"puzzle11", 5, 0.3, {0.5, 0.7, 0.9, 1}, {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.3}},
    {"puzzle11", 11, 0.3, {0.5, 0.7, 0.9, 1}, {0.9, 0.8, 0.7, 0.6, 0.55, 0.55}},
    {"puzzle11", 12, 0.3, {0.5, 0.7, 0.9, 1}, {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.3}},
    {"puzzle12", 12, 0.7, {0.9, 1, 1, 1}, {0.9, 0.8, 0.7, 0.7}},
};

class TrayScales : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TrayScales, RestGrowAndComeBackAtTheirOwnScales) {
  const ScaleCase& c = GetParam();
  PuzzleVisit v(c.scene);
  Image* p = v.piece(c.slot);
  const PieceSpec& spec = v.def().pieces[c.slot - 1];
  EXPECT_NEAR(p->xScale, c.resting, 1e-9);

  // Held just beside its slot, well away from its window.
  v.session().press(p->x, p->y);
  for (std::size_t f = 0; f < c.grow.size(); ++f) {
    v.session().frames(1);
    ASSERT_NEAR(p->xScale, c.grow[f], 1e-9) << "held, frame " << f + 1;
    ASSERT_EQ(p->yScale, p->xScale);
  }
  v.session().release(p->x, p->y);
  EXPECT_EQ(v.plays(), (std::vector<std::string>{"boing2.wav", "return1.wav"}));
  for (std::size_t f = 0; f < c.shrink.size(); ++f) {
    v.session().frames(1);
    ASSERT_NEAR(p->xScale, c.shrink[f], 1e-9) << "after the miss, frame " << f + 1;
  }
  EXPECT_NEAR(p->xScale, spec.returnScale, 1e-9) << "home at its return scale";
  EXPECT_EQ(p->x, spec.traySlot.x);
  EXPECT_EQ(p->y, spec.traySlot.y);
}

INSTANTIATE_TEST_SUITE_P(Puzzles, TrayScales, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ScaleCase>& i) {
                           return std::string(i.param.scene) + "_slot" + std::to_string(i.param.slot);
                         });

}  // namespace
}  // namespace wl::testing
