// The finale vocabulary run on plain pictures: two-phase counters frame by frame, flip-book
// phases, clamps, bounded drifts and raises.
#include "scenes/puzzle/finale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"

namespace wl {
namespace {

using P = Property;

// Exercises `Finale` without any puzzle scene, on small images held by a headless engine. Each
// test adds named images, builds a list of items and hands both to a `Finale` through `lookup`,
// then calls `step` once per finale frame and reads the images' properties. `expectedStep` is an
// independent model of the two-phase counter against which the real one is compared. Names are
// resolved through `objects_`, so images have to be added before the `Finale` that uses them is
// stepped.
class FinaleTest : public ::testing::Test {
 protected:
  FinaleTest()
      : platform_(HeadlessSettings{"en_US", "desktop", "", std::filesystem::temp_directory_path().string(), ""}),
        engine_(platform_, audio_) {}

  // The name serves as label, file stem and map key. Adding the same name again redirects the map
  // entry to the new image.
  Image* add(const std::string& name, double x = 0, double y = 0) {
    Image* img = engine_.newImage(nullptr, name + ".png", 10, 10);
    img->label = name;
    img->x = x;
    img->y = y;
    objects_[name] = img;
    return img;
  }
  // The returned function captures the fixture and reads the map when it is called, so it must not
  // outlive the test. An unknown name gives null, the case the raise test relies on.
  Finale::Lookup lookup() {
    return [this](const std::string& n) -> DisplayObject* {
      auto it = objects_.find(n);
      return it == objects_.end() ? nullptr : it->second;
    };
  }

  // Order matters: `engine_` is constructed from the two members above it, and is destroyed before
  // them.
  HeadlessPlatform platform_;
  SilentAudio audio_;
  Engine engine_;
  std::map<std::string, DisplayObject*> objects_;
};

// +1 in the first phase, -1 in the second, 0 in the frame that resets, for finale frame f.
int expectedStep(int f, int t1, int t2) {
  // Maps the frame to its place in the period, from 1 to t2. For (75, 147), frames 1 to 74 give
  // +1, 75 to 146 give -1, 147 gives 0, and 148 is place 1 again.
  const int c = (f - 1) % t2 + 1;
  if (c < t1) return 1;
  if (c < t2) return -1;
  return 0;
}

TEST_F(FinaleTest, CountersWithDifferentThresholdsRunSideBySideFrameByFrame) {
  struct Thresholds {
    const char* name;
    int t1, t2;
    double creepPerPeriod;
  };
  // The last column is (t1 - 1) - (t2 - t1): 74 - 72 = 2, 49 - 48 = 1 and 49 - 49 = 0.
  const Thresholds counters[] = {{"bob", 75, 147, 2}, {"sway", 50, 98, 1}, {"even", 50, 99, 0}};
  std::vector<FinaleItem> items;
  for (const auto& c : counters) {
    add(c.name);
    items.push_back(finale::swing(c.t1, c.t2, {finale::move(c.name, P::Y, 1)}));
  }
  // All three counters live in one `Finale`, so a counter that disturbed its neighbour would show
  // up as a wrong step.
  Finale fin(items, lookup());
  // 443 frames take the longest counter through three whole periods and two frames into the next,
  // while the shorter ones pass their fourth reset.
  for (int f = 1; f <= 3 * 147 + 2; ++f) {
    std::map<std::string, double> before;
    // Positions are saved before the step so that each frame is judged by its own change. Steps of
    // 1 are exact in a double, hence the equality test.
    for (const auto& c : counters) before[c.name] = objects_[c.name]->y;
    fin.step();
    for (const auto& c : counters)
      ASSERT_EQ(objects_[c.name]->y - before[c.name], expectedStep(f, c.t1, c.t2))
          << c.name << " (" << c.t1 << ", " << c.t2 << ") at finale frame " << f;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& c = counters[i];
    // After whole periods the property has crept by (T1 - 1) - (T2 - T1) steps per period.
    Finale again(items, lookup());
    // The images keep the positions left by earlier runs, so creep is measured from here and not
    // from zero. Only the counters start afresh.
    const double start = objects_[c.name]->y;
    for (int f = 0; f < c.t2 * 2; ++f) again.step();
    EXPECT_EQ(objects_[c.name]->y - start, 2 * c.creepPerPeriod) << c.name;
    // The index follows the order of `items`, which was filled from `counters`.
    EXPECT_EQ(again.counterValue(i), 0) << c.name << " is reset on its period's last frame";
  }
}

TEST_F(FinaleTest, ThePhaseStartsOnTheFrameAfterTheReset) {
  add("mermaid 1", 268, 84);
  const std::vector<FinaleItem> items = {finale::swing(75, 147, {finale::move("mermaid 1", P::Y, -0.15)})};
  Finale fin(items, lookup());
  std::vector<double> y;
  // The position is stored before the step, so y[f] is the place after f frames and y[0] is the
  // untouched start.
  for (int f = 0; f <= 148; ++f) {
    y.push_back(objects_["mermaid 1"]->y);
    fin.step();
  }
  EXPECT_LT(y[1], y[0]);                        // frame 1: up
  EXPECT_LT(y[74], y[73]);                      // frame 74: still up
  EXPECT_GT(y[75], y[74]);                      // frame 75: down
  EXPECT_GT(y[146], y[145]);                    // frame 146: down
  EXPECT_EQ(y[147], y[146]);                    // frame 147: reset, still
  EXPECT_LT(objects_["mermaid 1"]->y, y[147]);  // frame 148: up again
  EXPECT_NEAR(y[147] - y[0], -0.3, 1e-9);       // 74 frames up, 72 down
}

TEST_F(FinaleTest, PhaseItemsShowAndHideAFlipBook) {
  Image* a = add("lobster 1");
  Image* b = add("lobster 2");
  b->visible = false;
  // Here each phase has its own list of actions, unlike `swing`, where the second phase undoes the
  // first.
  const std::vector<FinaleItem> items = {finale::counter(50, 98, {finale::show("lobster 1"), finale::hide("lobster 2")},
                                                         {finale::show("lobster 2"), finale::hide("lobster 1")})};
  Finale fin(items, lookup());
  struct Seen {
    int frame;
    bool first, second;
  };
  // The frames sit on both sides of each change. Frame 98 only resets, so the second picture stays
  // up until 99; the next flip comes at 98 + 50 = 148.
  const Seen expected[] = {{1, true, false},  {49, true, false}, {50, false, true},  {97, false, true},
                           {98, false, true}, {99, true, false}, {147, true, false}, {148, false, true}};
  // Runs on across the rows, so they must be listed in ascending frame order.
  int f = 0;
  for (const auto& e : expected) {
    while (f < e.frame) {
      fin.step();
      ++f;
    }
    EXPECT_EQ(a->visible, e.first) << "frame " << e.frame;
    EXPECT_EQ(b->visible, e.second) << "frame " << e.frame;
  }
}

TEST_F(FinaleTest, ClampHoldsTheCreepingSway) {
  struct ClampCase {
    const char* what;
    double perFrame;  // first phase; the second undoes it
    FinaleItem clamp;
    int firstClampFrame;
    double low, high;  // range after the first clamp
  };
  const ClampCase cases[] = {
      {"tail swinging up to -7.5", -0.13, finale::clampNotBelow("tail", P::Rotation, -7.5), 931, -7.5, -1.26},
      {"tail held at 7.5 or more", 0.13, finale::clampNotBelow("tail", P::Rotation, 7.5), 1, 7.5, 7.5 + 48 * 0.13},
  };
  for (const auto& c : cases) {
    // Drops the previous case's tail, so that the name leads to a new image with no rotation built
    // up.
    objects_.clear();
    Image* tail = add("tail");
    // The clamp is listed after the swing, and what is checked is the rotation once both have had
    // their turn.
    const std::vector<FinaleItem> items = {finale::swing(50, 98, {finale::move("tail", P::Rotation, c.perFrame)}),
                                           c.clamp};
    Finale fin(items, lookup());
    int firstClamp = 0;
    double lo = 1e9, hi = -1e9;
    for (int f = 1; f <= 1100; ++f) {
      const double before = tail->rotation;
      fin.step();
      // Where the tail would stand without a clamp. The first frame on which the real rotation
      // differs is the first on which the clamp acted.
      const double free = before + c.perFrame * expectedStep(f, 50, 98);
      if (!firstClamp && std::abs(free - tail->rotation) > 1e-9) firstClamp = f;
      // Covers the 98 frames after the first clamp, one whole period, so both ends of the held
      // swing are seen: 48 * 0.13 = 6.24 wide.
      if (firstClamp && f > firstClamp && f <= firstClamp + 98) {
        lo = std::min(lo, tail->rotation);
        hi = std::max(hi, tail->rotation);
      }
      ASSERT_GE(tail->rotation, c.clamp.low - 1e-12) << c.what << " frame " << f;
    }
    EXPECT_EQ(firstClamp, c.firstClampFrame) << c.what;
    EXPECT_NEAR(lo, c.low, 1e-9) << c.what;
    EXPECT_NEAR(hi, c.high, 0.01) << c.what;
  }
}

TEST_F(FinaleTest, BoundedDriftStopsAtItsBound) {
  Image* piece = add("12piece11.png", 403.5);
  // The bound is tested before moving, not after. From 403.5, 988 steps reach 699.9, still under
  // 700, so one more is taken and the piece rests at 700.2.
  const std::vector<FinaleItem> items = {finale::boundedDrift("12piece11.png", P::X, 0.3, 700)};
  Finale fin(items, lookup());
  int moved = 0;
  for (int f = 0; f < 1200; ++f) {
    const double before = piece->x;
    fin.step();
    if (piece->x != before) ++moved;
  }
  EXPECT_EQ(moved, 989);
  EXPECT_NEAR(piece->x, 700.2, 0.01);
}

TEST_F(FinaleTest, RaisesEndInListOrderAndUnknownNamesAreSkipped) {
  Image* frame = add("frame overlay");
  Image* button = add("back button");
  Image* fish = add("fish", 10, 20);
  // The overlay was added first and would lie under the button; being raised last puts it on top.
  // The two "nobody" items must neither crash nor stop the items around them.
  const std::vector<FinaleItem> items = {finale::raise("back button"), finale::raise("frame overlay"),
                                         finale::drift("fish", P::X, -0.3), finale::drift("nobody", P::X, 5),
                                         finale::raise("nobody")};
  Finale fin(items, lookup());
  fin.step();
  Group& stage = engine_.stage();
  EXPECT_EQ(stage.child(stage.numChildren() - 1), frame);
  EXPECT_EQ(stage.child(stage.numChildren() - 2), button);
  EXPECT_DOUBLE_EQ(fish->x, 9.7);
  EXPECT_EQ(fish->y, 20);
}

}  // namespace
}  // namespace wl
