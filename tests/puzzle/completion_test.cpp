// A finished puzzle: the completion, the bubbles and their pops, and the finale of puzzles 1 and 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "scenes/puzzle/celebration_looks.h"
#include "tests/puzzle/puzzle_visit.h"

namespace wl::testing {
namespace {

// Drives puzzles 1 and 2 past their last snap and checks what follows: the sounds and the stack of
// objects, the paths of the figures, and the bubbles that rise and pop. Each test opens its own
// visit and completes the puzzle, by dragging the pieces one by one or through snapAll, then steps
// the session by frames. Positions are read before a step and compared after it, so reading and
// stepping must keep their order. The bubble tests gather the bubbles afresh from the scene by
// their label, which also finds those that are popped or off screen.
std::vector<Image*> bubbles(const PuzzleVisit& v) {
  std::vector<Image*> out;
  for (DisplayObject* o : v.labelledAll("bubble")) out.push_back(static_cast<Image*>(o));
  return out;
}

TEST(Completion, TheLastSnapShowsTheFinishedPictureAndCheers) {
  struct Case {
    const char* scene;
    std::vector<std::string> topAfter;  // the uppermost labels after completion, top last
  };
  const Case cases[] = {
      {"puzzle1", {"cover", "mermaid 1", "mermaid 2", "dolphin", "back button", "frame overlay"}},
      {"puzzle2",
       {"cover", "fish 2", "fish 1", "fish 3", "fish 4", "mermaid 1", "mermaid 2", "back button", "frame overlay"}},
  };
  for (const auto& c : cases) {
    PuzzleVisit v(c.scene);
    const std::size_t n = v.def().pieces.size();
    // drag counts pieces from 1 and the list from 0. Stopping before n leaves one piece out, so
    // puzzle 1 with its three pieces runs k = 1 and 2 here.
    for (std::size_t k = 1; k < n; ++k) {
      const PieceSpec& s = v.def().pieces[k - 1];
      v.drag(k, s.windowCentre.x, s.windowCentre.y);
    }
    EXPECT_FALSE(v.labelled("cover")->visible) << c.scene;
    // Throws away the sounds of the earlier snaps, so that the list compared below holds only
    // those of the final drag.
    v.plays();
    const PieceSpec& last = v.def().pieces[n - 1];
    v.drag(n, last.windowCentre.x, last.windowCentre.y);
    EXPECT_EQ(v.plays(), (std::vector<std::string>{"boing2.wav", "chime.wav", "applause.wav"})) << c.scene;
    EXPECT_TRUE(v.labelled("cover")->visible) << c.scene;
    for (const FinaleActor& f : v.def().figures) EXPECT_TRUE(v.labelled(f.name)->visible) << f.name;
    const auto o = v.order();
    ASSERT_GE(o.size(), c.topAfter.size());
    // Only the tail is compared, as long as the expected list; the size check before it keeps the
    // iterator from passing the beginning.
    EXPECT_EQ(std::vector<std::string>(o.end() - static_cast<std::ptrdiff_t>(c.topAfter.size()), o.end()), c.topAfter)
        << c.scene;
    EXPECT_TRUE(bubbles(v).empty()) << "bubbles begin with the next frame";
  }
}

TEST(Completion, Puzzle1FinaleSwimsAndBobsFrameByFrame) {
  PuzzleVisit v("puzzle1");
  v.snapAll();
  struct Figure {
    const char* name;
    double dx, bob;
  };
  const Figure figures[] = {{"mermaid 1", 0.65, -0.15}, {"mermaid 2", 0.6, -0.12}, {"dolphin", 0.55, -0.2}};
  // 300 frames hold two whole bob cycles of 147 and six frames of a third, so the restart is seen
  // twice.
  for (int f = 1; f <= 300; ++f) {
    std::vector<Point> before;
    for (const auto& fig : figures) before.push_back({v.labelled(fig.name)->x, v.labelled(fig.name)->y});
    v.session().frames(1);
    const int c = (f - 1) % 147 + 1;
    // Frames 1 to 74 of a cycle go one way, 75 to 146 go back and 147 rests. With 74 steps against
    // 72, a cycle ends two steps off: the dolphin, at -0.2 a step, finishes 0.4 higher.
    const double phase = c < 75 ? 1 : c < 147 ? -1 : 0;
    for (std::size_t i = 0; i < 3; ++i) {
      DisplayObject* o = v.labelled(figures[i].name);
      ASSERT_NEAR(o->x - before[i].x, figures[i].dx, 1e-9) << figures[i].name << " frame " << f;
      ASSERT_NEAR(o->y - before[i].y, figures[i].bob * phase, 1e-9) << figures[i].name << " frame " << f;
    }
    ASSERT_EQ(v.order().back(), "frame overlay") << "frame " << f;
  }
  v.session().frames(400);
  // The 300 and 400 frames at 0.55 each add up to 385, so the dolphin set out from x = 208.
  EXPECT_NEAR(v.labelled("dolphin")->x, 593, 1e-6) << "after 700 frames its left edge meets the picture's edge";
}

TEST(Completion, Puzzle2FishLieStillAndTheSparkleWaitsUntilTheEnd) {
  PuzzleVisit v("puzzle2");
  DisplayObject* fish = v.labelled("fish 4");
  DisplayObject* sparkle = v.labelled("sparkle");
  DisplayObject* mermaid = v.labelled("mermaid 2");
  ASSERT_TRUE(fish && sparkle && mermaid);
  EXPECT_TRUE(fish->visible);
  EXPECT_EQ(sparkle->kind(), ObjectKind::Group);
  for (std::size_t k = 1; k < v.def().pieces.size(); ++k) {
    const PieceSpec& s = v.def().pieces[k - 1];
    v.drag(k, s.windowCentre.x, s.windowCentre.y);
  }
  // One piece is still missing. A finale already running at 0.3 a frame would have carried the
  // fish 36 units away by now.
  v.session().frames(120);
  EXPECT_EQ(fish->x, 274);
  EXPECT_EQ(fish->y, 282);
  EXPECT_EQ(v.particles("FairyDust2"), 0u);
  const PieceSpec& last = v.def().pieces.back();
  v.drag(v.def().pieces.size(), last.windowCentre.x, last.windowCentre.y);
  for (int f = 1; f <= 160; ++f) {
    const double sy = sparkle->y, my = mermaid->y, fx = fish->x;
    v.session().frames(1);
    ASSERT_NEAR(sparkle->y - sy, mermaid->y - my, 1e-12) << "the sparkle bobs with mermaid 2, frame " << f;
    ASSERT_NEAR(fish->x - fx, -0.3, 1e-12);
  }
  // Ten a second, each living three seconds at most.
  EXPECT_GE(v.particles("FairyDust2"), 20u);
  EXPECT_LE(v.particles("FairyDust2"), 30u);
  // The 160 frames are one cycle of 147, which leaves two steps of 0.12, plus 13 more steps: 115 +
  // 0.24 + 1.56 = 116.8.
  EXPECT_NEAR(sparkle->y, 115 + 0.12 * 2 + 0.12 * 13, 1e-9) << "one period down and up, then 13 frames down";
}

TEST(Completion, NoMoreThanTwentyBubblesRiseOverThePicture) {
  PuzzleVisit v("puzzle1");
  v.snapAll();
  std::size_t most = 0;
  for (int f = 0; f < 1500; ++f) {
    v.session().frames(1);
    const auto b = bubbles(v);
    ASSERT_LE(b.size(), 20u);
    most = std::max(most, b.size());
    // Before the first bubble is born there is none to find under the overlay, so the order check
    // has to wait.
    if (b.empty()) continue;
    const auto o = v.order();
    // Bubbles are raised each frame, then the frame overlay above them; only the stars of the
    // last snap born after a bubble lie over that bubble.
    ASSERT_EQ(o.back(), "frame overlay");
    const Group* g = v.scene();
    // Starts at the overlay's index and steps down while the object below is a particle; the first
    // other object below must then be a bubble.
    std::size_t i = g->numChildren() - 1;
    while (i > 0 && g->child(i - 1)->kind() == ObjectKind::Particle) --i;
    ASSERT_GT(i, 0u);
    ASSERT_EQ(g->child(i - 1)->label, "bubble");
  }
  EXPECT_EQ(most, 20u);
  std::set<double> speeds;
  for (Image* b : bubbles(v)) {
    EXPECT_GE(b->x, 103);
    EXPECT_LE(b->x, 400);
    EXPECT_EQ(b->x, std::floor(b->x));
    EXPECT_TRUE(b->hasTouchListener());
    EXPECT_LT(b->y, 360);
  }
  // Every bubble keeps rising by 1 or 2 each frame, far above the screen too.
  std::vector<double> y;
  for (Image* b : bubbles(v)) y.push_back(b->y);
  v.session().frames(1);
  const auto after = bubbles(v);
  ASSERT_EQ(after.size(), 20u);
  // Pairs the two lists by index, which works because the bubbles keep their order among
  // themselves from frame to frame. Rising lowers y, so old minus new is positive.
  for (std::size_t i = 0; i < after.size(); ++i) speeds.insert(y[i] - after[i]->y);
  for (double s : speeds) EXPECT_TRUE(s == 1 || s == 2) << s;
}

TEST(Completion, ABubbleTouchedTwicePopsOnce) {
  PuzzleVisit v("puzzle1");
  v.snapAll();
  Image* target = nullptr;
  for (int f = 0; f < 600 && !target; ++f) {
    v.session().frames(1);
    // With no break, the last match in the list wins. The limits on y pick a bubble well inside
    // the screen's height.
    for (Image* b : bubbles(v))
      if (b->y > 60 && b->y < 300) target = b;
  }
  ASSERT_NE(target, nullptr);
  const double x = target->x, y = target->y;
  // A finger that slides onto a bubble does not pop it.
  v.session().press(60, y);
  // The press landed at x = 60, left of 103, the smallest x a bubble gets, so only this move
  // reaches the target.
  v.session().move(x, y);
  v.session().release(x, y);
  EXPECT_TRUE(target->visible);
  v.plays();

  const std::size_t blots = v.particles("BigSplat"), drops = v.particles("SmallSplats");
  v.session().press(x, y);
  v.session().release(x, y);
  EXPECT_FALSE(target->visible);
  EXPECT_EQ(v.plays(), std::vector<std::string>{"pop.wav"});
  ASSERT_EQ(v.particles("BigSplat"), blots + 1);
  ASSERT_EQ(v.particles("SmallSplats"), drops + 5);
  const auto* blot = static_cast<Image*>(v.labelledAll("BigSplat").back());
  EXPECT_DOUBLE_EQ(blot->x, x);
  EXPECT_DOUBLE_EQ(blot->y, y);
  // No frame has run since the pop, so the frame overlay has not yet been raised over the droplets
  // again.
  EXPECT_EQ(v.order().back(), "SmallSplats") << "the splat lies over everything present";
  bool known = false;
  for (int n = 1; n <= looks::kSplatColourCount; ++n) {
    const Color c = looks::splatColour(n);
    known = known || (c.r == blot->tint.r && c.g == blot->tint.g && c.b == blot->tint.b);
  }
  EXPECT_TRUE(known);
  for (DisplayObject* d : v.labelledAll("SmallSplats")) EXPECT_EQ(static_cast<Image*>(d)->tint.r, blot->tint.r);

  v.session().press(x, y);
  v.session().release(x, y);
  EXPECT_TRUE(v.plays().empty()) << "a hidden bubble takes no touches";
  EXPECT_EQ(v.particles("BigSplat"), blots + 1);
  v.session().frames(5);
  EXPECT_LT(target->y, y) << "popped, it keeps rising unseen";
  // The listener is still attached, so its removal is not what kept the second touch from popping
  // the bubble.
  EXPECT_TRUE(target->hasTouchListener());
}

}  // namespace
}  // namespace wl::testing
