// A splat stays over the bubbles that were there when it burst, frame after frame, while the
// bubble step keeps raising them; bubbles made later rise over it, and the frame overlay stays
// on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/puzzle/puzzle_visit.h"

namespace wl::testing {
namespace {

TEST(SplatOrder, ParticlesStayOverTheBubblesPresentAtTheirBirth) {
  for (const char* scene : {"puzzle1", "puzzle9"}) {
    SCOPED_TRACE(scene);
    PuzzleVisit v(scene);
    v.snapAll();
    // Wait for a few bubbles, one of them well inside the picture, and pop that one.
    DisplayObject* target = nullptr;
    for (int f = 0; f < 900 && !target; ++f) {
      v.session().frames(1);
      const auto all = v.labelledAll("bubble");
      if (all.size() < 4) continue;
      for (DisplayObject* b : all)
        if (b->y > 80 && b->y < 260) target = b;
    }
    ASSERT_NE(target, nullptr);
    const auto before = v.labelledAll("bubble");
    const std::set<const DisplayObject*> older(before.begin(), before.end());
    v.session().press(target->x, target->y);
    v.session().release(target->x, target->y);
    ASSERT_FALSE(target->visible) << "popped";
    std::set<const DisplayObject*> splat;
    for (const char* look : {"BigSplat", "SmallSplats"})
      for (DisplayObject* p : v.labelledAll(look)) splat.insert(p);
    ASSERT_EQ(splat.size(), 6u);

    bool newerBubbleSeen = false;
    for (int frame = 1; frame <= 90; ++frame) {
      v.session().frames(1);
      // The dump's draw order: every object of the stage, bottom to top.
      const std::vector<DisplayObject*> order = v.session().objects();
      std::size_t highestOlderBubble = 0, lowestSplat = order.size(), highestBubble = 0;
      for (std::size_t i = 0; i < order.size(); ++i) {
        if (older.count(order[i])) highestOlderBubble = i;
        if (order[i]->label == "bubble") highestBubble = i;
        if (splat.count(order[i])) lowestSplat = std::min(lowestSplat, i);
      }
      ASSERT_LT(lowestSplat, order.size()) << "frame " << frame << ": the splat lives on";
      ASSERT_GT(lowestSplat, highestOlderBubble) << "frame " << frame;
      newerBubbleSeen = newerBubbleSeen || highestBubble > lowestSplat;
      EXPECT_EQ(v.order().back(), "frame overlay") << "frame " << frame;
    }
    if (v.labelledAll("bubble").size() > before.size()) {
      EXPECT_TRUE(newerBubbleSeen) << "a bubble made after the pop rises over the splat";
    }
  }
}

}  // namespace
}  // namespace wl::testing
