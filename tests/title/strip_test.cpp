// The strip: its strict bounds at both ends, taps against drags, the background drag at 1.25
// times with its anchor taken afresh every frame, the 350 ms arming, and taps that come while the
// scene manager is still busy bringing the title in.
#include <gtest/gtest.h>

#include "tests/title/title_visit.h"

namespace wl::testing {
namespace {

// Centres of thumbnails 1 and 2 while the strip stands at 100, its start. Once the strip has
// moved, a press here may land on another thumbnail or between two.
constexpr Point kThumb1{100, 143};
constexpr Point kThumb2{300, 143};

struct Step {
  double x;      // the finger's next reported x
  double strip;  // thumbnail 1's x after it
  const char* why;
};

// Plays one unbroken drag: a press, one report per step, one release. Each step's expected strip
// builds on the step before, so steps cannot be reordered or removed singly. The list must not be
// empty, because the release reads its last entry.
void dragThrough(TitleVisit& v, Point start, const std::vector<Step>& steps) {
  v.press(start);
  for (const Step& s : steps) {
    v.session().move(s.x, start.y);
    EXPECT_EQ(v.strip(), s.strip) << s.why;
    // The other eleven thumbnails have to keep their 200 unit spacing after every report, dropped
    // ones included.
    for (std::size_t k = 2; k <= title::kThumbnailCount; ++k)
      ASSERT_EQ(v.thumb(k).x, s.strip + 200.0 * static_cast<double>(k - 1)) << s.why << ", thumbnail " << k;
  }
  v.session().release(steps.back().x, start.y);
}

TEST(StripBounds, TheRightEndNeverReachesOneHundred) {
  TitleVisit v;
  ASSERT_EQ(v.strip(), 100);
  // Each report moves the strip by its distance from the previous report, even if that one was
  // dropped. 101 would put the strip at 101, so it is dropped; 51 is then 50 left of 101 and gives
  // 50. Later 101 is 0.5 right of 100.5, and 99.5 + 0.5 would be exactly 100, which the strict
  // bound refuses.
  dragThrough(v, kThumb1,
              {
                  {101, 100, "a drag to the right from the start moves nothing"},
                  {51, 50, "the dropped report still counts as the last one: 50 left of it"},
                  {100.5, 99.5, "back close to 100"},
                  {101, 99.5, "a report that would reach 100 is dropped whole, not cut short"},
                  {100, 98.5, "measured from the dropped report"},
              });
  EXPECT_EQ(v.requested(), "");
}

// The bound is strict at -1815. From -1813.5 a report 1.5 further left would land exactly on it
// and is dropped, yet the next one, 0.25 left of that report, still moves the strip to -1813.75.
// At the final -1814, thumbnail 12 stands at -1814 + 2200 = 386.
TEST(StripBounds, TheLeftEndStopsBeforeMinusEighteenFifteen) {
  TitleVisit v;
  dragThrough(v, kThumb1,
              {
                  {-1813.5, -1813.5, "far left in one report"},
                  {-1815, -1813.5, "a report that would reach -1815 is dropped whole"},
                  {-1815.25, -1813.75, "measured from the dropped report"},
                  {-1815.5, -1814, "close to the end"},
                  {-1816.5, -1814, "dropped again"},
                  {-1900, -1814, "a report far past the end is dropped too"},
              });
  EXPECT_EQ(v.thumb(12).x, 386) << "the last thumbnail stays on screen";
}

TEST(StripBounds, TheBackgroundDragKeepsTheSameBounds) {
  // The background takes no focus: a swipe has to stay on it, so the far end takes several.
  TitleVisit v;
  // No frame runs between the press and the report, so the press is still the anchor and the whole
  // distance counts 1.25 times.
  auto swipe = [&v](double from, double to) {
    v.session().press(from, 40);
    v.session().move(to, 40);
    v.session().release(to, 40);
    return v.strip();
  };
  EXPECT_EQ(swipe(560, 570), 100) << "nothing to the right of the start";
  // 680 x 1.25 = 850, and 100 - 850 = -750. A second such swipe gives -1600; a third would give
  // -2450.
  EXPECT_EQ(swipe(580, -100), -750) << "680 left, 1.25 times";
  EXPECT_EQ(swipe(580, -100), -1600);
  EXPECT_EQ(swipe(580, -100), -1600) << "-850 would cross the left end: dropped whole";
  // 152 x 1.25 = 190 leads to -1790. From there 20 units would make exactly -1815 and are dropped,
  // while 19 units make 23.75 and pass.
  EXPECT_EQ(swipe(580, 428), -1790);
  EXPECT_EQ(swipe(580, 560), -1790) << "-25 would reach the end";
  EXPECT_EQ(swipe(580, 561), -1813.75);
  EXPECT_EQ(swipe(0, 80), -1713.75) << "and back to the right";
}

// A tap needs less than 10 units across between press and release; height and the path between
// them do not count. Both sides of the limit are tried in both directions.
TEST(StripTaps, OnlyTheHorizontalDistanceBetweenPressAndReleaseDecides) {
  struct Case {
    const char* what;
    std::vector<Point> moves;  // between the press on thumbnail 2 and the release
    Point release;
    bool tap;
  };
  const Case cases[] = {
      {"in place", {}, {300, 143}, true},
      {"9.9 to the right", {}, {309.9, 143}, true},
      {"9.9 to the left", {}, {290.1, 143}, true},
      {"10 to the right", {}, {310, 143}, false},
      {"10 to the left", {}, {290, 143}, false},
      {"far below, 9.9 across", {}, {309.9, 310}, true},
      {"a long drag away and back", {{100, 143}, {150, 60}, {295, 143}}, {295, 143}, true},
      {"a long drag away", {{100, 143}}, {100, 143}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TitleVisit v;
    v.press(kThumb2);
    // The press dims the thumbnail to half, and it stays dimmed through every report, however far
    // the finger goes.
    EXPECT_EQ(v.thumb(2).alpha, 0.5);
    for (Point m : c.moves) {
      v.session().move(m.x, m.y);
      EXPECT_EQ(v.thumb(2).alpha, 0.5);
    }
    v.session().release(c.release.x, c.release.y);
    EXPECT_EQ(v.engine().focus(), nullptr);
    if (c.tap) {
      // Read after the release because the finger may have moved the strip on the way. In the case
      // that goes away and comes back to 295 it stands at 95, and that is the value to be stored.
      const double place = v.strip();
      EXPECT_EQ(v.listening(), std::set<std::string>{}) << "torn down at once";
      EXPECT_EQ(v.sounds(), (std::vector<std::string>{"stopAll", "release button.wav"}));
      EXPECT_EQ(v.storedNumber("puzzleplace"), place);
      // 99 ms and then 1 ms pin the delay from both sides: nothing is requested before the 100th
      // millisecond.
      v.session().ms(99);
      EXPECT_EQ(v.requested(), "") << "the puzzle is asked for 100 ms later";
      v.session().ms(1);
      EXPECT_EQ(v.requested(), "puzzle2");
    } else {
      EXPECT_EQ(v.thumb(2).alpha, 1);
      EXPECT_EQ(v.listening(), armedControls());
      // Well past the 100 ms delay of a tap, so a request wrongly set off by the drag would have
      // shown up.
      v.session().ms(500);
      EXPECT_EQ(v.requested(), "");
      EXPECT_EQ(v.sounds(), std::vector<std::string>{}) << "thumbnails are silent";
    }
  }
}

TEST(StripTaps, EachThumbnailOpensItsOwnPuzzle) {
  for (std::size_t k = 1; k <= title::kThumbnailCount; ++k) {
    SCOPED_TRACE(k);
    TitleVisit v;
    // Drag thumbnail k on screen, to x 100 + 30 (k - 1), then tap it there.
    const double shift = -170.0 * static_cast<double>(k - 1);
    // For k = 1 the shift is 0, and a press and release in place would already be a tap on
    // thumbnail 1. From k = 2 on, the shift is at least 170 units and counts as a drag. For k = 12
    // it is -1870, which leaves the strip at -1770, still inside its left bound.
    if (k > 1) {
      v.press(kThumb1);
      v.session().move(kThumb1.x + shift, kThumb1.y);
      v.session().release(kThumb1.x + shift, kThumb1.y);
    }
    const Point at{100 + 30.0 * static_cast<double>(k - 1), 143};
    ASSERT_EQ(v.thumb(k).x, at.x);
    v.tap(at);
    v.session().ms(200);
    EXPECT_EQ(v.requested(), "puzzle" + std::to_string(k));
  }
}

// A cancel gives back the focus but neither opens the puzzle nor restores the alpha. A tap
// elsewhere does not restore it either; the next complete touch on the thumbnail does, here a 30
// unit drag so that no puzzle opens.
TEST(StripTaps, ACancelledTouchOnlyReleasesTheFocus) {
  TitleVisit v;
  v.press(kThumb2);
  ASSERT_EQ(v.engine().focus(), &v.thumb(2));
  v.session().cancel(kThumb2.x, kThumb2.y);
  EXPECT_EQ(v.engine().focus(), nullptr);
  EXPECT_EQ(v.thumb(2).alpha, 0.5);
  v.session().ms(500);
  EXPECT_EQ(v.requested(), "");
  v.tap(kOpenSea);
  EXPECT_EQ(v.thumb(2).alpha, 0.5) << "dimmed until its next touch ends";
  v.press(kThumb2);
  v.session().move(kThumb2.x - 30, kThumb2.y);
  v.session().release(kThumb2.x - 30, kThumb2.y);
  EXPECT_EQ(v.thumb(2).alpha, 1);
}

TEST(BackgroundDrag, FollowsAtOneAndAQuarterTimesWithAFreshAnchorEveryFrame) {
  TitleVisit v;
  v.press(kOpenSea);
  v.session().move(452, 40);
  EXPECT_EQ(v.strip(), 90) << "8 left, 1.25 times";
  v.session().move(444, 60);
  EXPECT_EQ(v.strip(), 80) << "the vertical movement does not count";
  // A new frame discards the anchor. Without it the next report, 8 units further left, would have
  // moved the strip to 70 at once.
  v.session().frames(1);
  v.session().move(436, 40);
  EXPECT_EQ(v.strip(), 80) << "the first report after a frame only takes the anchor";
  v.session().move(428, 40);
  EXPECT_EQ(v.strip(), 70);
  v.session().move(436, 40);
  EXPECT_EQ(v.strip(), 80) << "back to the right";
  v.session().release(436, 40);
  // A movement report after the release, with no press, only takes an anchor too.
  v.session().move(400, 40);
  EXPECT_EQ(v.strip(), 80);
}

// The strip keeps following a touch that began on the background while it passes over other
// controls. Those must not react, even when the finger lifts over the parents button.
TEST(BackgroundDrag, ScrollsTheStripWhereverTheFingerGoes) {
  TitleVisit v;
  v.press(kOpenSea);
  v.session().move(452, 143);  // over thumbnail 3
  EXPECT_EQ(v.strip(), 90);
  v.session().move(444, 270);  // over the parents button
  EXPECT_EQ(v.strip(), 80);
  v.session().move(436, 264);
  EXPECT_EQ(v.strip(), 70);
  v.session().release(436, 264);
  EXPECT_EQ(v.requested(), "");
  EXPECT_EQ(v.sounds(), std::vector<std::string>{});
}

TEST(Arming, ControlsComeAliveThreeHundredAndFiftyMillisecondsAfterTheBuild) {
  // With a short crossfade the title can be touched before its controls arm.
  TitleVisit v(storefront("google"), 0);
  // The crossfade lasts twice this value, here 200 ms, so it is over by 4750 ms while the controls
  // are still waiting for their 350 ms.
  v.stagewright().changeFxTime(100.0);
  v.session().ms(4750);
  ASSERT_FALSE(v.stagewright().busy());
  ASSERT_EQ(v.stagewright().getCurrScene(), "title");
  // Empties the record, so that the check below sees just the sounds of the touches that follow.
  v.session().takeSounds();
  EXPECT_EQ(v.listening(), std::set<std::string>{"background"}) << "only the background";

  for (Point at : {kThumb2, kParentsButton, kPanelPicture, kCancelButton}) {
    v.press(at);
    v.session().release(at.x, at.y);
  }
  EXPECT_EQ(v.sounds(), std::vector<std::string>{});
  EXPECT_EQ(v.thumb(2).alpha, 1);
  v.press(kOpenSea);
  v.session().move(kOpenSea.x - 8, kOpenSea.y);
  v.session().release(kOpenSea.x - 8, kOpenSea.y);
  EXPECT_EQ(v.strip(), 90) << "the background drag works at once";

  // Stops just short of the arming frame, so that the single frame after it shows the change.
  v.framesUntil(kTitleArmedMs, false);
  EXPECT_EQ(v.listening(), std::set<std::string>{"background"});
  v.session().frames(1);
  EXPECT_EQ(v.listening(), armedControls()) << "armed in the first frame at or after 350 ms";
  // The drag left the strip at 90, so the current x is read instead of using kThumb2.
  v.tap({v.thumb(2).x, 143});
  v.session().ms(100);
  EXPECT_EQ(v.requested(), "puzzle2");
}

// The scene manager's blocker covers the title while it fades in; these tests lift it so that a
// touch reaches the title anyway, as the title must not depend on the blocker to stay usable.
TEST(EntryCrossfade, ATapWhileTheTitleIsStillComingInIsNotTaken) {
  // At this moment the controls are armed but the crossfade still runs, which is the gap this test
  // is about.
  TitleVisit v(storefront("google"), 4900);
  ASSERT_TRUE(v.stagewright().busy());
  v.stagewright().blocker()->visible = false;
  v.tap({700, 143});
  EXPECT_EQ(v.thumb(4).alpha, 1);
  EXPECT_EQ(v.listening(), armedControls());
  EXPECT_EQ(v.sounds(), std::vector<std::string>{});
  EXPECT_EQ(v.engine().loadedSounds(), std::vector<std::string>{"button.wav"});
  // Long enough for the crossfade to end and for the 100 ms delay of a tap to pass, so a tap kept
  // for later would show here.
  v.session().ms(700);
  EXPECT_FALSE(v.stagewright().busy());
  EXPECT_EQ(v.stagewright().getCurrScene(), "title");
  EXPECT_EQ(v.requested(), "");

  v.tap({700, 143});
  v.session().ms(100);
  EXPECT_EQ(v.requested(), "puzzle4") << "the child can still open the puzzle";
}

TEST(EntryCrossfade, AParentsHoldCompletedWhileTheTitleComesInWaitsForTheSceneManager) {
  TitleVisit v(storefront("google"), 0);
  v.stagewright().changeFxTime(2500.0);  // a crossfade of 5 s, over at 9500 ms
  v.framesUntil(kTitleArmedMs, true);
  v.stagewright().blocker()->visible = false;
  v.press(kParentsButton);
  v.session().frames(101);
  EXPECT_EQ(v.requested(), "title") << "still the title's own entry";
  EXPECT_EQ(v.listening(), armedControls());
  // Brings the clock to 9499 ms, one before the crossfade ends. The hold is complete long before,
  // but its request and the teardown wait for the manager.
  v.session().ms(9500 - 1 - v.engine().now());
  EXPECT_EQ(v.requested(), "title");
  v.session().ms(1);
  EXPECT_EQ(v.requested(), "credits2") << "on the first frame the manager is free";
  EXPECT_EQ(v.listening(), std::set<std::string>{});
}

}  // namespace
}  // namespace wl::testing
