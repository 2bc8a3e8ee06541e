// The parents screen's decoration step frame by frame: its two counters, the bob and the sway
// with their still frames, the drifts, and the raise order; then the step running in the screen.
#include "scenes/parents/decoration_step.h"

#include <gtest/gtest.h>

#include "engine/headless/headless_platform.h"
#include "tests/parents/parents_visit.h"

namespace wl::testing {
namespace {

using parents::DecorationParts;
using parents::DecorationStep;

class DecorationStepTest : public ::testing::Test {
 protected:
  DecorationStepTest() : platform_(HeadlessSettings{}), engine_(platform_, audio_) {
    for (int i = 0; i < 4; ++i) d_.plants[i] = picture("plant");
    d_.fish = picture("fish");
    d_.smallFish = picture("small fish");
    d_.jellyLegs = picture("legs");
    d_.jellyHead = picture("head");
    for (int i = 0; i < 5; ++i) d_.raised[i] = picture("raised " + std::to_string(i));
    // Something put on top before the first step, which the step must cover.
    picture("top");
  }
  Image* picture(const std::string& label) {
    Image* img = engine_.newImage(&engine_.stage(), label + ".png", 10, 10);
    img->label = label;
    return img;
  }
  void run(DecorationStep& step, int frames) {
    for (int i = 0; i < frames; ++i) step.run();
  }

  HeadlessPlatform platform_;
  SilentAudio audio_;
  Engine engine_;
  DecorationParts d_;
};

TEST_F(DecorationStepTest, JellyfishBobsDownThenUpAndEndsEachPeriodLower) {
  DecorationStep step(d_);
  struct Checkpoint {
    int frames;     // run so far
    double downBy;  // how far the head and legs have moved down, in frames of 0.04
  };
  const Checkpoint points[] = {{1, 1}, {74, 74}, {75, 73}, {146, 2}, {147, 2}, {148, 3}, {294, 4}, {295, 5}};
  int done = 0;
  for (const Checkpoint& p : points) {
    run(step, p.frames - done);
    done = p.frames;
    EXPECT_NEAR(d_.jellyHead->y, 0.04 * p.downBy, 1e-9) << p.frames;
    EXPECT_NEAR(d_.jellyLegs->y, 0.04 * p.downBy, 1e-9) << p.frames;
  }
  EXPECT_EQ(d_.jellyHead->rotation, 0) << "the head bobs but never turns";
}

TEST_F(DecorationStepTest, EverythingSwaysOneWayThenBackWithAStillFrame) {
  DecorationStep step(d_);
  struct Turner {
    DisplayObject* o;
    double perFrame;  // first phase, degrees
  };
  const Turner turners[] = {{d_.plants[0], -0.05}, {d_.plants[1], -0.03}, {d_.plants[2], -0.06}, {d_.plants[3], -0.04},
                            {d_.jellyLegs, -0.04}, {d_.fish, -0.04},      {d_.smallFish, 0.05}};
  struct Checkpoint {
    int frames;
    double turns;  // net frames of first-phase turn
  };
  const Checkpoint points[] = {{1, 1}, {99, 99}, {100, 98}, {197, 1}, {198, 1}, {199, 2}, {396, 2}, {397, 3}};
  int done = 0;
  for (const Checkpoint& p : points) {
    run(step, p.frames - done);
    done = p.frames;
    for (const Turner& t : turners)
      EXPECT_NEAR(t.o->rotation, t.perFrame * p.turns, 1e-9) << t.o->label << " " << p.frames;
  }
}

TEST_F(DecorationStepTest, FishDriftRightWithoutLimit) {
  d_.fish->x = 60;
  DecorationStep step(d_);
  run(step, 6000);  // 200 seconds
  EXPECT_NEAR(d_.fish->x, 60 + 0.08 * 6000, 1e-6);
  EXPECT_NEAR(d_.smallFish->x, 0.05 * 6000, 1e-6);
  EXPECT_GT(d_.fish->x, 520) << "gone off the picture for good";
}

TEST_F(DecorationStepTest, RaisesTheButtonsInOrderOverEverything) {
  DecorationStep step(d_);
  step.run();
  Group& st = engine_.stage();
  const std::size_t n = st.numChildren();
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(st.child(n - 5 + i), d_.raised[i]) << i;
}

TEST_F(DecorationStepTest, MissingPartsAreSkipped) {
  DecorationParts sparse;
  sparse.fish = d_.fish;
  DecorationStep step(sparse);
  run(step, 10);
  EXPECT_NEAR(d_.fish->x, 0.8, 1e-9);
}

TEST(ParentsDecoration, RunsEveryFrameWhileTheScreenIsCurrent) {
  ParentsVisit v;
  v.arrive();
  DisplayObject& fish = v.at("fish");
  DisplayObject& small = v.at("small fish");
  for (int f = 0; f < 5; ++f) {
    const double x = fish.x, sx = small.x;
    v.session().frames(1);
    EXPECT_NEAR(fish.x - x, 0.08, 1e-9);
    EXPECT_NEAR(small.x - sx, 0.05, 1e-9);
  }
  // From the build at 4500 ms to now every frame moved the fish once.
  const auto frames = static_cast<double>(v.engine().frameCount() - 135 + 1);
  EXPECT_NEAR(fish.x, 60 + 0.08 * frames, 1e-9);
}

}  // namespace
}  // namespace wl::testing
