// The title's sea creatures: the fish drift right and turn to and fro, the jellyfish bobs and its
// legs sway about the middle of their top edge, each on a two-phase frame counter.
#include "scenes/title/decorations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/title/title_visit.h"

namespace wl::testing {
namespace {

// The per-frame changes of one property over `frames` frames of the live title.
std::vector<double> deltas(TitleVisit& v, const char* label, double DisplayObject::*property, int frames) {
  std::vector<double> out;
  double last = v.object(label).*property;
  for (int i = 0; i < frames; ++i) {
    v.session().frames(1);
    const double now = v.object(label).*property;
    out.push_back(now - last);
    last = now;
  }
  return out;
}

// The cycle a per-frame rule makes: `first` frames of +step, `second` of -step, one still frame.
std::vector<double> cycle(int first, int second, double step) {
  std::vector<double> c(first, step);
  c.insert(c.end(), second, -step);
  c.push_back(0);
  return c;
}

void expectCycle(const std::vector<double>& seen, const std::vector<double>& cycle, const char* what) {
  // Find the still frame that ends a cycle, then the next whole cycle must follow it exactly.
  std::size_t start = 0;
  while (start < seen.size() && std::abs(seen[start]) > 1e-12) ++start;
  ASSERT_LT(start + cycle.size(), seen.size()) << what;
  for (std::size_t i = 0; i < cycle.size(); ++i)
    ASSERT_NEAR(seen[start + 1 + i], cycle[i], 1e-9) << what << ", frame " << i + 1 << " of the cycle";
}

TEST(Decorations, TheJellyfishBobsSeventyFourFramesDownAndSeventyTwoUp) {
  TitleVisit v;
  const auto head = deltas(v, "jellyHead", &DisplayObject::y, 320);
  expectCycle(head, cycle(74, 72, 0.04), "head");
  TitleVisit w;
  const auto legs = deltas(w, "jellyLegs", &DisplayObject::y, 320);
  expectCycle(legs, cycle(74, 72, 0.04), "legs");
}

TEST(Decorations, LegsAndFishSwayNinetyNineFramesOneWayAndNinetyEightBack) {
  struct Case {
    const char* label;
    double step;  // degrees per frame in the first phase, positive clockwise
  };
  const Case cases[] = {{"jellyLegs", -0.04}, {"fishPair", -0.04}, {"smallFish", 0.05}};
  for (const Case& c : cases) {
    TitleVisit v;
    expectCycle(deltas(v, c.label, &DisplayObject::rotation, 420), cycle(99, 98, c.step), c.label);
  }
}

TEST(Decorations, TheCyclesStartWithTheBuild) {
  TitleVisit v(storefront("google"), kTitleBuiltMs);
  // From the build on, the head goes down for 74 frames and the legs turn anticlockwise for 99;
  // the first step may already have run in the frame that built the title.
  const double head0 = 78, legs0 = 0;
  const auto& head = v.object("jellyHead");
  const auto& legs = v.object("jellyLegs");
  const double after = (head.y - head0) / 0.04;
  EXPECT_NEAR(after, std::round(after), 1e-6);
  const int done = static_cast<int>(std::round(after));
  ASSERT_GE(done, 1);
  v.session().frames(74 - done);
  EXPECT_NEAR(head.y, head0 + 74 * 0.04, 1e-9);
  v.session().frames(1);
  EXPECT_NEAR(head.y, head0 + 73 * 0.04, 1e-9) << "the 75th frame goes up";
  EXPECT_NEAR(legs.rotation, legs0 - 75 * 0.04, 1e-9);
}

TEST(Decorations, TheFishDriftRightWithoutLimit) {
  TitleVisit v;
  const double pair = v.object("fishPair").x, small = v.object("smallFish").x;
  v.session().frames(3000);
  EXPECT_NEAR(v.object("fishPair").x - pair, 3000 * 0.08, 1e-6);
  EXPECT_NEAR(v.object("smallFish").x - small, 3000 * 0.05, 1e-6);
  EXPECT_EQ(v.object("fishPair").y, 250);
  EXPECT_EQ(v.object("smallFish").y, 30);
}

TEST(Decorations, TheLegsTurnAboutTheMiddleOfTheirTopEdge) {
  TitleVisit v;
  v.session().frames(60);
  const DisplayObject& legs = v.object("jellyLegs");
  ASSERT_NE(legs.rotation, 0);
  const Point pivot = legs.worldTransform().apply({legs.width / 2, 0});
  EXPECT_NEAR(pivot.x, 440, 1e-9);
  EXPECT_NEAR(pivot.y, legs.y, 1e-9);
  const DisplayObject& head = v.object("jellyHead");
  EXPECT_EQ(head.rotation, 0) << "the head only bobs";
  EXPECT_NEAR(head.y - legs.y, 78, 1e-9) << "head and legs bob together";
}

TEST(Decorations, StopAtTeardown) {
  TitleVisit v;
  v.tap({300, 143});
  const double y = v.object("jellyHead").y, x = v.object("fishPair").x;
  v.session().frames(2);
  EXPECT_EQ(v.object("jellyHead").y, y);
  EXPECT_EQ(v.object("fishPair").x, x);
}

}  // namespace
}  // namespace wl::testing
