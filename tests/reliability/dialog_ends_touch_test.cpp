// A dialog that opens in the middle of a touch ends that touch for the game: the object holding
// it is told, once, and a hold gate that was counting stops. Without this a gate held when the
// exit dialog came up went on counting with no finger on it and opened the parents screen or a
// store page by itself.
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
  held->setTouchListener([&](DisplayObject& self, const TouchEvent& e) {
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
