// Leaving the parents screen: the back button armed 350 ms after the build, the back key, the
// teardown, the title asked for 200 ms later on both paths, and a fresh screen on the next visit.
#include <gtest/gtest.h>

#include "tests/support/sound_log.h"

#include "tests/parents/parents_visit.h"

namespace wl::testing {
namespace {

// Both conditions are needed, since a busy scene manager could also be on its way to some other
// scene.
bool titleRequested(ParentsVisit& v) {
  Stagewright& sw = v.app().stagewright();
  return sw.busy() && sw.getNextScene() == "title";
}

// Lists the labels in draw order. The result is also empty when there is no scene at all, so a
// test that expects an empty list should know that the screen still exists.
std::vector<std::string> touchable(const ParentsVisit& v) {
  std::vector<std::string> out;
  if (Group* g = v.scene())
    for (std::size_t i = 0; i < g->numChildren(); ++i)
      if (g->child(i)->hasTouchListener()) out.push_back(g->child(i)->label);
  return out;
}

// The sound events since the last call, as "play x" / "stopAll" / "release x" / "load x".
std::vector<std::string> soundLog(ParentsVisit& v) { return testing::describeSounds(v.sounds()); }

TEST(ParentsLeaving, TheBackButtonTakesTouchesFrom350msAfterTheBuild) {
  ParentsVisit v;
  v.session().ms(kBuiltMs);
  ASSERT_NE(v.scene(), nullptr);
  DisplayObject& back = v.at("back button");
  // Frames until 4850 ms: the last one before is at 4833.3, the first after at 4866.7.
  v.session().ms(333);
  EXPECT_FALSE(back.hasTouchListener());
  // Arming at 4850 means a build at 4500. The first wait ends at 4833, just before a frame, and
  // this one at 4867, just after the frame at 4866.7.
  v.session().ms(34);
  EXPECT_TRUE(back.hasTouchListener());
}

// The screen brought in without a crossfade, so that its first 350 ms can be touched.
class ParentsEnteredDirectly : public ::testing::Test {
 protected:
  ParentsEnteredDirectly() : v("google", "en_US", "", "title") {
    v.session().ms(kUsableMs);
    v.enter();
    // Taken right after the request because the 350 ms count from the build, not from the swap
    // that follows.
    builtAt = v.engine().now();
    v.session().ms(120);  // the scene manager swaps 100 ms after the request
    // Reading the log empties it, so the tests see only the sounds made from here on.
    v.sounds();
  }
  ParentsVisit v;
  double builtAt = 0;
};

TEST_F(ParentsEnteredDirectly, APressBeforeTheArmingDoesNothing) {
  ASSERT_EQ(v.session().currentScene(), "credits2");
  // If the setup ever took longer than the arming delay, the tap below would prove nothing.
  ASSERT_LT(v.engine().now() - builtAt, 350);
  v.tap("back button");
  // Not even the click is heard, as the button has no listener yet.
  EXPECT_TRUE(soundLog(v).empty());
  v.session().ms(400);
  EXPECT_EQ(v.session().currentScene(), "credits2");
  EXPECT_FALSE(titleRequested(v));

  v.tap("back button");
  EXPECT_EQ(soundLog(v), (std::vector<std::string>{"play button.wav", "stopAll", "release button.wav"}));
  v.session().ms(220);
  EXPECT_TRUE(titleRequested(v));
}

TEST_F(ParentsEnteredDirectly, TheBackKeyBeforeTheArmingCancelsIt) {
  ASSERT_LT(v.engine().now() - builtAt, 350);
  v.session().keyBack();
  // The key only raises a flag; the screen acts on it when it polls in the next frame.
  v.session().frames(1);
  // Covers both the rest of the 350 ms, when a surviving timer would arm the button, and the 200
  // ms before the title is asked for.
  v.session().ms(400);
  EXPECT_FALSE(v.at("back button").hasTouchListener());
  EXPECT_TRUE(titleRequested(v));
}

TEST(ParentsLeaving, BackButtonReleasedInsideLeaves200msLater) {
  ParentsVisit v;
  v.arrive();
  const std::size_t frameListeners = v.engine().frameListenerCount();
  DisplayObject& back = v.at("back button");
  DisplayObject& fish = v.at("fish");
  v.press(back.x, back.y);
  EXPECT_EQ(back.alpha, 0.5);
  EXPECT_EQ(soundLog(v), std::vector<std::string>{"play button.wav"});
  v.release(back.x, back.y);
  EXPECT_EQ(back.alpha, 0.5) << "the screen is leaving";
  EXPECT_EQ(soundLog(v), (std::vector<std::string>{"stopAll", "release button.wav"}));
  // The frame listeners go at the release itself and not after the 200 ms.
  EXPECT_EQ(v.engine().frameListenerCount(), frameListeners - 2);
  EXPECT_TRUE(touchable(v).empty());
  // The flag belongs to the back key; leaving by the button does not raise it.
  EXPECT_FALSE(v.app().globals().switchscene);

  // Released at 5600: the title is asked for in the frame at 5800, with a crossfade.
  const double fishX = fish.x;
  v.session().ms(199);
  EXPECT_FALSE(titleRequested(v));
  // At its opening pace of 0.08 a frame the fish would have moved 0.88 in the 11 frames since the
  // release.
  EXPECT_EQ(fish.x, fishX) << "the decorations stopped with the teardown";
  v.session().ms(1);
  EXPECT_TRUE(titleRequested(v));
  v.session().ms(1000);
  EXPECT_EQ(v.session().currentScene(), "title");
  // The group is gone, so the references to the button and the fish must not be used from here on.
  EXPECT_EQ(v.scene(), nullptr);
  EXPECT_TRUE(v.engine().loadedSounds().empty());
}

TEST(ParentsLeaving, BackButtonSlidOffStays) {
  ParentsVisit v;
  v.arrive();
  DisplayObject& back = v.at("back button");
  v.press(back.x, back.y);
  // The button is 60 wide about its centre, so 40 to the side is 10 beyond its edge.
  v.move(back.x + 40, back.y);
  EXPECT_EQ(back.alpha, 1);
  v.release(back.x + 40, back.y);
  v.session().ms(1000);
  EXPECT_EQ(v.session().currentScene(), "credits2");
  EXPECT_FALSE(titleRequested(v));
  EXPECT_EQ(back.alpha, 1);
  EXPECT_FALSE(touchable(v).empty());
}

TEST(ParentsLeaving, TheBackKeyLeavesOnceAfter200ms) {
  ParentsVisit v;
  v.arrive();
  const std::size_t frameListeners = v.engine().frameListenerCount();
  v.session().keyBack();
  ASSERT_TRUE(v.app().globals().switchscene);
  v.session().frames(1);  // the poll answers in the next frame, at 5633.3
  EXPECT_EQ(soundLog(v), (std::vector<std::string>{"stopAll", "release button.wav"}));
  EXPECT_EQ(v.engine().frameListenerCount(), frameListeners - 2);
  EXPECT_TRUE(touchable(v).empty());
  v.session().ms(166);  // to 5800
  EXPECT_FALSE(titleRequested(v));
  EXPECT_TRUE(v.app().globals().switchscene) << "the flag is still up";
  // The 200 ms run from the poll at 5633.3 and not from the key, so the title is due at 5833.3.
  // The wait before ended at 5799.3, this one ends at 5839.3.
  v.session().ms(40);
  EXPECT_TRUE(titleRequested(v));
  v.session().ms(1000);
  EXPECT_EQ(v.session().currentScene(), "title");
  // The flag stays up during the wait, so a poll that was still running would tear the screen down
  // again and log a second stopAll.
  EXPECT_TRUE(soundLog(v).empty()) << "the teardown ran once";
}

TEST(ParentsLeaving, TheBackKeyDuringAPressLetsGoOfTheTouch) {
  ParentsVisit v;
  v.arrive();
  DisplayObject& rate = v.at("rate link");
  v.press(rate.x, rate.y);
  v.session().keyBack();
  v.session().frames(1);
  // The press had given the link the focus; the teardown must clear it, or the release would still
  // go to the link.
  EXPECT_EQ(v.engine().focus(), nullptr);
  v.release(rate.x, rate.y);
  EXPECT_TRUE(v.opened().empty()) << "the link stopped taking touches";
}

TEST(ParentsLeaving, AppleBuildsHaveNoBackKey) {
  ParentsVisit v("apple");
  v.arrive();
  v.session().keyBack();
  v.session().ms(1000);
  EXPECT_FALSE(v.app().globals().switchscene);
  EXPECT_EQ(v.session().currentScene(), "credits2");
  EXPECT_FALSE(titleRequested(v));
}

TEST(ParentsLeaving, NothingIsStoredAndTheNextVisitStartsAfresh) {
  ParentsVisit v("nook");
  v.arrive();
  // A copy, so that it still holds the old values when it is compared after the visit.
  const auto settings = v.app().settings().values();
  // Reveals the large panels, which gives the second visit a changed state to start afresh from.
  v.tap("illustrator link");
  v.session().ms(3000);
  v.tap("rate link");
  v.tap("back button");
  v.session().ms(1300);
  ASSERT_EQ(v.session().currentScene(), "title");
  EXPECT_EQ(v.app().settings().values(), settings);

  v.enter();
  const std::int64_t built = v.engine().frameCount();
  v.session().ms(150);
  ASSERT_EQ(v.session().currentScene(), "credits2");
  // The decorations move by a fixed step per frame, so their places follow from the frame count:
  // after 9 frames the fish is at 60.72, the head at 88.36 and plant 1 at -0.45 degrees.
  const double frames = static_cast<double>(v.engine().frameCount() - built);
  for (const char* p : {"large panel 1", "large panel 2", "small panel 1", "small panel 6"})
    EXPECT_EQ(v.at(p).alpha, 0) << p;
  EXPECT_NEAR(v.at("fish").x, 60 + 0.08 * frames, 1e-9);
  EXPECT_NEAR(v.at("jellyfish head").y, 88 + 0.04 * frames, 1e-9);
  EXPECT_NEAR(v.at("plant 1").rotation, -0.05 * frames, 1e-9);
  // Leaving released the sound, so the new visit must have loaded it again.
  EXPECT_EQ(v.engine().loadedSounds(), std::vector<std::string>{"button.wav"});
}

}  // namespace
}  // namespace wl::testing
