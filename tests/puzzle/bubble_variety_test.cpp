// Two visits of the same puzzle a second apart raise different bubbles.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "puzzles/registry.h"
#include "tests/puzzle/puzzle_visit.h"
#include "tests/support/fake_scene.h"
#include "tools/replay/session.h"

namespace wl::testing {
namespace {

// The places of the twenty bubbles of a completed puzzle 1 entered with the clock at `seconds`.
std::vector<double> bubblePlaces(double seconds) {
  SessionOptions o;
  o.scene = "puzzle1";
  o.clockSeconds = seconds;
  ReplaySession s(o);
  useEmptyScene(s.app(), "title");
  s.ms(kPlayableMs);
  const PuzzleDefinition& def = *findPuzzle("puzzle1");
  for (const PieceSpec& p : def.pieces) {
    Image* img = s.findImage(p.image);
    s.press(img->x, img->y);
    s.move(p.windowCentre.x, p.windowCentre.y);
    s.release(p.windowCentre.x, p.windowCentre.y);
  }
  std::vector<double> out;
  for (int f = 0; f < 1500 && out.size() < 20; ++f) {
    s.frames(1);
    out.clear();
    for (DisplayObject* obj : s.objects())
      if (obj->label == "bubble") out.push_back(obj->x);
  }
  return out;
}

TEST(BubbleVariety, VisitsASecondApartRaiseDifferentBubbles) {
  const std::vector<double> a = bubblePlaces(1700000000), b = bubblePlaces(1700000001);
  ASSERT_EQ(a.size(), 20u);
  ASSERT_EQ(b.size(), 20u);
  int samePlace = 0;
  for (std::size_t i = 0; i < a.size(); ++i) samePlace += a[i] == b[i];
  // Unrelated places (298 choices) agree by chance about once in fifteen bubbles.
  EXPECT_LE(samePlace, 2);
  std::vector<double> sa = a, sb = b, both;
  std::sort(sa.begin(), sa.end());
  std::sort(sb.begin(), sb.end());
  std::set_intersection(sa.begin(), sa.end(), sb.begin(), sb.end(), std::back_inserter(both));
  EXPECT_LE(both.size(), 8u) << "not the same places in another order";
}

}  // namespace
}  // namespace wl::testing
