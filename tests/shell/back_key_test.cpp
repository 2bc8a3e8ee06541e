// The back key: the exit dialog while the title is loaded, the 350 ms flag elsewhere.
#include <gtest/gtest.h>

#include "tests/support/fake_scene.h"
#include "tools/replay/session.h"

namespace wl {
namespace {


// Drives a replayed session through back-key presses at chosen moments and checks what each one
// leaves behind: an open alert, the switchscene flag or an exit request. Each test calls start()
// first, then moves the session's clock with ms(), so the times in the tests add up from launch.
// Which of the outcomes a press has depends on the scene loaded at that moment, on the storefront
// and on whether a dialog is already up.
class BackKeyTest : public ::testing::Test {
 protected:
  // Until this runs, s is null. The scenes are replaced before any time passes, so the hand-over
  // from the splash already finds the empty title.
  void start(const char* storefront = "google") {
    SessionOptions o;
    o.storefront = storefront;
    s = std::make_unique<ReplaySession>(o);
    testing::useEmptyScene(s->app(), "title");
    testing::useEmptyScene(s->app(), "puzzle4");
  }
  std::unique_ptr<ReplaySession> s;
};

TEST_F(BackKeyTest, DuringTheSplashOnlyRaisesTheFlag) {
  start();
  s->ms(1000);
  s->key("back", true);
  EXPECT_TRUE(s->app().globals().switchscene);
  EXPECT_TRUE(s->engine().alerts().empty());
  s->key("back", false);
  // Pressed at t = 1000: the flag drops at the first frame at or after 1350 (frame 41).
  s->ms(366);
  // Frames come every 33.33 ms, so frame 41 falls at 1366.67 ms: the flag is still up at 1366 and
  // down at 1367.
  EXPECT_TRUE(s->app().globals().switchscene);
  s->ms(1);
  EXPECT_FALSE(s->app().globals().switchscene);
  EXPECT_FALSE(s->engine().exitRequested());
}

TEST_F(BackKeyTest, OnTheTitleAsksBeforeLeaving) {
  start();
  s->ms(5500);
  ASSERT_EQ(s->currentScene(), "title");
  s->keyBack();
  ASSERT_EQ(s->engine().alerts().size(), 1u);
  const Alert& a = s->engine().alerts()[0];
  EXPECT_EQ(a.title, "Exit App");
  EXPECT_EQ(a.message, "Would you like to leave the app?");
  EXPECT_EQ(a.buttons, (std::vector<std::string>{"NO", "YES"}));
  EXPECT_FALSE(s->app().globals().switchscene);
  // Buttons count from 1: 1 is NO, 2 is YES.
  s->alert(1);
  EXPECT_FALSE(s->engine().exitRequested());
  EXPECT_EQ(s->currentScene(), "title");
  s->keyBack();
  s->alert(2);
  EXPECT_TRUE(s->engine().exitRequested());
}

TEST_F(BackKeyTest, WhileTheTitleIsBeingReplacedOrBroughtInItStillAsks) {
  start();
  s->ms(4600);  // title fading in
  s->keyBack();
  EXPECT_EQ(s->engine().alerts().size(), 1u);
  // Answered so that the next press meets no open dialog, which it would close instead of asking
  // again.
  s->alert(1);
  s->ms(1000);
  ASSERT_TRUE(s->app().stagewright().changeScene("puzzle4", "crossfade"));
  s->ms(500);  // title fading out, still loaded
  s->keyBack();
  EXPECT_EQ(s->engine().alerts().size(), 1u);
  s->alert(1);
  s->ms(500);
  EXPECT_EQ(s->currentScene(), "puzzle4");
  s->keyBack();
  EXPECT_TRUE(s->engine().alerts().empty());
  EXPECT_TRUE(s->app().globals().switchscene);
}

TEST_F(BackKeyTest, EveryPressStartsItsOwn350msTimer) {
  start();
  s->ms(5500);
  ASSERT_TRUE(s->app().stagewright().changeScene("puzzle4", ""));
  s->ms(100);
  s->keyBack();
  s->ms(200);
  s->keyBack();
  s->ms(167);
  // Pressed at 5600, due at 5950, run by the frame at 5966.67; the second press's own timer is not
  // due until 6150.
  EXPECT_FALSE(s->app().globals().switchscene);  // the first press's timer ends it
  s->keyBack();
  EXPECT_TRUE(s->app().globals().switchscene);
}

TEST_F(BackKeyTest, OtherKeysAndTheReleaseAreNotConsumed) {
  start();
  s->ms(2000);
  // dispatchKey returns whether a listener consumed the event.
  EXPECT_FALSE(s->engine().dispatchKey({"a", true}));
  EXPECT_FALSE(s->engine().dispatchKey({"back", false}));
  EXPECT_TRUE(s->engine().dispatchKey({"back", true}));
}

TEST_F(BackKeyTest, AppleBuildsHaveNoKeyListener) {
  start("apple");
  s->ms(5500);
  EXPECT_EQ(s->engine().keyListenerCount(), 0u);
  EXPECT_FALSE(s->engine().dispatchKey({"back", true}));
  EXPECT_FALSE(s->app().globals().switchscene);
  EXPECT_TRUE(s->engine().alerts().empty());
}

TEST_F(BackKeyTest, BackClosesAnOpenDialog) {
  start();
  s->ms(5500);
  s->keyBack();
  ASSERT_EQ(s->engine().alerts().size(), 1u);
  s->keyBack();  // the second press answers the dialog instead of stacking another
  EXPECT_TRUE(s->engine().alerts().empty());
  EXPECT_FALSE(s->engine().exitRequested());
}

}  // namespace
}  // namespace wl
