// A dialog that opens in the middle of a touch ends that touch for the game: whatever would get
// its next event is told, once, a hold gate that was counting stops, and the rest of the touch
// reaches nobody. Without this a gate held when the exit dialog came up went on counting with no
// finger on it and opened the parents screen or a store page by itself, and a thumbnail pressed
// before the dialog opened its puzzle when the finger came up after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "tests/reliability/title_scene_probe.h"
#include "tools/replay/session.h"

namespace wl {
namespace {

TEST(DialogEndsTouch, TheFocusedObjectIsToldOnceAtTheLastPoint) {
  HeadlessPlatform platform(HeadlessSettings{"en_US", "desktop", "", "/tmp", ""});
  SilentAudio audio;
  Engine engine(platform, audio);
  Image* held = engine.newImage(nullptr, "held.png", 100, 100);
  held->x = held->y = 100;
  std::vector<TouchEvent> seen;
  const TouchListenerHandle heldTouch = held->setTouchListener([&](DisplayObject& self, const TouchEvent& e) {
    seen.push_back(e);
    if (e.phase == TouchPhase::Began) engine.setFocus(&self);
    return true;
  });
  engine.dispatchTouch({TouchPhase::Began, 100, 100, 100, 100});
  engine.dispatchTouch({TouchPhase::Moved, 120, 90, 100, 100});
  engine.showAlert("t", "m", {"OK"});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].phase, TouchPhase::Cancelled);
  EXPECT_EQ(seen[2].x, 120);
  EXPECT_EQ(seen[2].y, 90);
  EXPECT_EQ(engine.focus(), nullptr);
  // A second dialog over the first has no touch left to end.
  engine.showAlert("t2", "m2", {"OK"});
  EXPECT_EQ(seen.size(), 3u);
}

// However the touch is cut off, and whether an object held it or it went to whatever lay under
// the finger, the one who would get the next event hears a single Cancelled at the last point;
// the moves and the release that follow reach nobody, and the next press is a touch as any other.
TEST(DialogEndsTouch, ACutOffTouchReachesNobodyUntilTheNextPress) {
  enum class Cut { Dialog, Suspend, Cancel };
  struct Case {
    const char* name;
    Cut cut;
    bool focused;
  };
  const Case cases[] = {
      {"dialog, held", Cut::Dialog, true},       {"dialog, under the finger", Cut::Dialog, false},
      {"suspend, held", Cut::Suspend, true},     {"suspend, under the finger", Cut::Suspend, false},
      {"lost pointer, held", Cut::Cancel, true}, {"lost pointer, under the finger", Cut::Cancel, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessPlatform platform(HeadlessSettings{"en_US", "desktop", "", "/tmp", ""});
    SilentAudio audio;
    Engine engine(platform, audio);
    Image* below = engine.newImage(nullptr, "below.png", 400, 300);
    below->x = 200;
    below->y = 150;
    Image* pad = engine.newImage(nullptr, "pad.png", 100, 100);
    pad->x = pad->y = 100;
    std::vector<TouchEvent> seen, seenBelow;
    const TouchListenerHandle padTouch = pad->setTouchListener([&](DisplayObject& self, const TouchEvent& e) {
      seen.push_back(e);
      if (c.focused && e.phase == TouchPhase::Began) engine.setFocus(&self);
      return false;  // lets each event on to the object below, as the title's controls do
    });
    const TouchListenerHandle belowTouch = below->setTouchListener([&](DisplayObject&, const TouchEvent& e) {
      seenBelow.push_back(e);
      return true;
    });
    engine.dispatchTouch({TouchPhase::Began, 100, 100, 100, 100});
    engine.dispatchTouch({TouchPhase::Moved, 110, 95, 100, 100});
    const std::size_t belowBefore = seenBelow.size();
    switch (c.cut) {
      case Cut::Dialog:
        engine.showAlert("t", "m", {"OK"});
        break;
      case Cut::Suspend:
        engine.suspend();
        break;
      case Cut::Cancel:
        engine.cancelTouch();
        break;
    }
    EXPECT_TRUE(engine.touchCutOff());
    EXPECT_EQ(engine.focus(), nullptr);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].phase, TouchPhase::Cancelled);
    EXPECT_EQ(seen[2].x, 110);
    EXPECT_EQ(seen[2].y, 95);
    // Held, the touch went to the holder alone; unheld, on down to what lies below as well.
    EXPECT_EQ(seenBelow.size() - belowBefore, c.focused ? 0u : 1u);
    engine.cancelTouch();  // nothing left to cut off
    EXPECT_EQ(seen.size(), 3u);
    engine.answerTopAlert(1);
    engine.resume();
    engine.dispatchTouch({TouchPhase::Moved, 100, 100, 100, 100});
    engine.dispatchTouch({TouchPhase::Ended, 100, 100, 100, 100});
    EXPECT_EQ(seen.size(), 3u) << "the rest of the cut-off touch arrived";
    engine.dispatchTouch({TouchPhase::Began, 100, 100, 100, 100});
    engine.dispatchTouch({TouchPhase::Ended, 100, 100, 100, 100});
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[3].phase, TouchPhase::Began);
    EXPECT_EQ(seen[4].phase, TouchPhase::Ended);
    EXPECT_FALSE(engine.touchCutOff());
  }
}

// A thumbnail pressed, the exit dialog brought up by the back key and answered, and the finger
// lifted on the thumbnail: the lift acts on nothing, so no puzzle opens; and a strip dragged by
// its background (no object holds that touch) stops following the finger at the dialog.
TEST(DialogEndsTouch, TheReleaseAfterTheExitDialogActsOnNothing) {
  struct Case {
    const char* thumb;
    const char* answer;  // "1" = NO, "close"
    bool movesAfter;
  };
  const Case cases[] = {
      {"thumb1", "1", false}, {"thumb1", "close", true}, {"thumb2", "1", true}, {"thumb2", "close", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.thumb) + ", alert " + c.answer + (c.movesAfter ? ", moved after" : ""));
    ReplaySession s;
    s.ms(testing::kTitleSettledMs);
    DisplayObject* thumb = testing::labelled(s, c.thumb);
    ASSERT_NE(thumb, nullptr);
    const Point at = testing::centre(*thumb);
    s.press(at.x, at.y);
    s.keyBack();
    ASSERT_EQ(s.engine().alerts().size(), 1u);
    s.alert(std::string(c.answer) == "close" ? 0 : 1);
    ASSERT_TRUE(s.engine().alerts().empty());
    if (c.movesAfter) s.move(at.x + 3, at.y);
    s.release(at.x, at.y);
    s.ms(2000);
    EXPECT_EQ(s.currentScene(), "title");
    EXPECT_EQ(s.app().stagewright().getNextScene(), "main");
    EXPECT_FALSE(s.app().stagewright().busy());
    // Nor does a later touch that begins off the strip and only ends on the thumbnail.
    s.press(at.x, 30);
    s.release(at.x, at.y);
    s.ms(2000);
    EXPECT_EQ(s.currentScene(), "title");
    EXPECT_EQ(s.app().stagewright().getNextScene(), "main");
    // The title still answers a tap of its own.
    s.press(at.x, at.y);
    s.release(at.x, at.y);
    s.ms(2000);
    EXPECT_EQ(s.currentScene(), std::string("puzzle") + (c.thumb + 5));
  }
}

TEST(DialogEndsTouch, AStripDraggedByItsBackgroundStopsAtTheDialog) {
  ReplaySession s;
  s.ms(testing::kTitleSettledMs);
  DisplayObject* thumb = testing::labelled(s, "thumb1");
  ASSERT_NE(thumb, nullptr);
  const double y = 30;  // above the thumbnails: the background's own touch, held by no object
  const double before = thumb->x;
  s.press(300, y);
  s.move(280, y);
  s.move(260, y);
  const double dragged = thumb->x;
  ASSERT_LT(dragged, before) << "the drag did not move the strip";
  s.keyBack();
  s.alert(1);
  for (int i = 1; i <= 5; ++i) s.move(260 - 20 * i, y);
  s.release(160, y);
  EXPECT_EQ(thumb->x, dragged);
  EXPECT_EQ(s.currentScene(), "title");
}

// Each of the title's gates held, the exit dialog brought up and sent away, and the finger lifted
// somewhere else: long after, nothing has opened and the title is still there.
TEST(DialogEndsTouch, AHeldTitleGateStopsCountingWhenTheExitDialogOpens) {
  struct Case {
    const char* gate;
    int framesBeforeDialog;
  };
  const Case cases[] = {{"parentsButton", 50}, {"panelPicture", 50}, {"parentsButton", 99}, {"panelPicture", 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gate) + " after " + std::to_string(c.framesBeforeDialog) + " frames");
    ReplaySession s;
    s.ms(testing::kTitleSettledMs);
    ASSERT_EQ(s.currentScene(), "title");
    DisplayObject* gate = testing::labelled(s, c.gate);
    ASSERT_NE(gate, nullptr);
    const Point at = testing::centre(*gate);
    s.takeOpened();
    s.press(at.x, at.y);
    s.frames(c.framesBeforeDialog);
    s.keyBack();
    ASSERT_EQ(s.engine().alerts().size(), 1u);
    EXPECT_EQ(s.engine().alerts()[0].title, "Exit App");
    s.alert(1);  // "NO"
    s.release(at.x, at.y - 70);
    s.frames(200);
    EXPECT_EQ(s.currentScene(), "title");
    EXPECT_EQ(s.app().stagewright().getNextScene(), "main");
    EXPECT_TRUE(s.takeOpened().empty());
    EXPECT_EQ(gate->alpha, 1);  // no longer shown pressed
  }
}

}  // namespace
}  // namespace wl
