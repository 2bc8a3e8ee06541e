// The app sent to the background and brought back, end to end on the game: a hold gate held
// across the time away fires only after its own held frames, the start-up timeline moves on by
// the time away, a scene's animation stands still while away, and killing the app while it is
// away loses nothing that was saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/kvstore.h"
#include "shell/settings.h"
#include "tests/reliability/title_scene_probe.h"
#include "tools/replay/session.h"

namespace wl {
namespace {

bool gateFired(ReplaySession& s, const std::string& gate) {
  if (gate == "parentsButton") return s.app().stagewright().getNextScene() == "credits2";
  return !s.takeOpened().empty();
}

TEST(SuspendResume, AHoldGateCountsOnlyTheFramesItWasHeldInTheForeground) {
  struct Case {
    const char* gate;
    int framesBefore;
    double awayMs;
  };
  const Case cases[] = {{"parentsButton", 50, 0},    {"parentsButton", 50, 10000}, {"parentsButton", 100, 60000},
                        {"panelPicture", 50, 10000}, {"panelPicture", 1, 3400},    {"panelPicture", 100, 60000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gate) + " " + std::to_string(c.framesBefore) + " frames, away " +
                 std::to_string(c.awayMs) + " ms");
    ReplaySession s;
    s.ms(testing::kTitleSettledMs);
    DisplayObject* gate = testing::labelled(s, c.gate);
    ASSERT_NE(gate, nullptr);
    const Point at = testing::centre(*gate);
    s.takeOpened();
    s.press(at.x, at.y);
    s.frames(c.framesBefore);
    s.background();
    s.ms(c.awayMs);  // longer than any hold: only foreground frames may count
    EXPECT_FALSE(gateFired(s, c.gate));
    s.foreground();
    s.frames(100 - c.framesBefore);
    EXPECT_FALSE(gateFired(s, c.gate)) << "fired before 101 frames held";
    s.frames(1);
    EXPECT_TRUE(gateFired(s, c.gate)) << "did not fire on the 101st frame held";
  }
}

TEST(SuspendResume, TheStartUpTimelineMovesOnByTheTimeAway) {
  struct Case {
    double before, away;
  };
  const Case cases[] = {{100, 1000}, {2000, 30000}, {4400, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    ReplaySession s;
    s.ms(c.before);
    s.background();
    s.ms(c.away);
    s.foreground();
    // The hand-off comes at 4.5 s of time in the foreground.
    s.ms(4500 - c.before - 40);
    EXPECT_EQ(s.app().stagewright().getNextScene(), "main");
    EXPECT_NE(s.findImage("splashscreen.jpg"), nullptr);
    s.ms(80);
    EXPECT_EQ(s.app().stagewright().getNextScene(), "title");
    EXPECT_EQ(s.findImage("splashscreen.jpg"), nullptr);
  }
}

TEST(SuspendResume, AScenesAnimationStandsStillWhileAway) {
  ReplaySession s;
  s.ms(testing::kTitleSettledMs);
  DisplayObject* fish = testing::labelled(s, "smallFish");
  DisplayObject* hint = testing::labelled(s, "parentsHint");
  ASSERT_TRUE(fish && hint);
  DisplayObject* button = testing::labelled(s, "parentsButton");
  const Point at = testing::centre(*button);
  s.press(at.x, at.y);  // the hint starts fading in over 400 ms
  s.ms(200);
  const double fishX = fish->x, fishY = fish->y, hintAlpha = hint->alpha;
  EXPECT_GT(hintAlpha, 0);
  EXPECT_LT(hintAlpha, 1);
  s.background();
  s.ms(5000);
  EXPECT_EQ(fish->x, fishX);
  EXPECT_EQ(fish->y, fishY);
  EXPECT_EQ(hint->alpha, hintAlpha);
  EXPECT_EQ(s.currentScene(), "title");
  s.foreground();
  s.ms(100);
  EXPECT_GT(hint->alpha, hintAlpha);
  EXPECT_LT(hint->alpha, 1);  // the fade goes on from where it was, not to its end
  s.release(at.x, at.y);
}

TEST(SuspendResume, KilledInTheBackgroundLosesNothing) {
  std::string dir = "/tmp/wavelorn-killed-XXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  SessionOptions o;
  o.dataDir = dir;
  ReplaySession s(o);
  s.ms(testing::kTitleSettledMs);
  // Drag the strip, then open a puzzle: the title saves where the strip was.
  DisplayObject* thumb = testing::labelled(s, "thumb1");
  ASSERT_NE(thumb, nullptr);
  const Point at = testing::centre(*thumb);
  s.press(at.x, at.y);
  for (int i = 1; i <= 6; ++i) s.move(at.x - 20 * i, at.y);
  s.release(at.x - 120, at.y);
  DisplayObject* thumb2 = testing::labelled(s, "thumb2");
  const Point at2 = testing::centre(*thumb2);
  s.press(at2.x, at2.y);
  s.release(at2.x, at2.y);
  s.ms(2000);
  ASSERT_EQ(s.currentScene(), "puzzle2");
  s.background();
  const auto inMemory = s.app().settings().values();
  const auto onDisk = KeyValueStore::readFile(s.app().settings().path());
  EXPECT_EQ(onDisk, inMemory);
  EXPECT_EQ(std::get<double>(onDisk.at("puzzleplace")), -20);
  s.relaunch();  // the process is gone; the next launch reads what is on disk
  const double picked = std::get<double>(inMemory.at("pickedad"));
  EXPECT_EQ(std::get<double>(KeyValueStore::readFile(s.app().settings().path()).at("pickedad")),
            picked >= 7 ? 1 : picked + 1);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace wl
