// The app sent to the background and brought back, end to end on the game: a hold gate held
// when the app goes away lets go and never fires, the start-up timeline moves on by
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

// Going away cancels the touch in progress, as the windowed and browser games do when the window
// is minimised or the tab hidden: a held gate lets go at once (shown unpressed again), nothing
// fires however long the app is away or the finger stays down after, the lift of that finger
// acts on nothing, and only a new press counts, from zero.
TEST(SuspendResume, AHoldEndsWhenTheAppGoesAwayAndNothingFires) {
  struct Case {
    const char* gate;
    int framesBefore;
    double awayMs;
    bool liftOnGate;  // the finger comes up on the gate after the return; else it stays down
  };
  const Case cases[] = {{"parentsButton", 50, 0, true},      {"parentsButton", 100, 60000, true},
                        {"parentsButton", 99, 3400, false},  {"panelPicture", 1, 3400, true},
                        {"panelPicture", 100, 60000, false}, {"panelPicture", 50, 10000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gate) + " " + std::to_string(c.framesBefore) + " frames, away " +
                 std::to_string(c.awayMs) + " ms" + (c.liftOnGate ? ", lifted on the gate" : ", held on"));
    ReplaySession s;
    s.ms(testing::kTitleSettledMs);
    DisplayObject* gate = testing::labelled(s, c.gate);
    ASSERT_NE(gate, nullptr);
    const Point at = testing::centre(*gate);
    s.takeOpened();
    s.press(at.x, at.y);
    s.frames(c.framesBefore);
    EXPECT_EQ(gate->alpha, 0.5);
    s.background();
    EXPECT_EQ(gate->alpha, 1) << "the gate is still shown held";
    EXPECT_EQ(s.engine().focus(), nullptr);
    s.ms(c.awayMs);
    s.foreground();
    s.frames(50);
    if (c.liftOnGate) s.release(at.x, at.y);
    s.frames(200);
    EXPECT_FALSE(gateFired(s, c.gate)) << "a hold cut off by going away fired";
    EXPECT_EQ(s.currentScene(), "title");
    EXPECT_EQ(gate->alpha, 1);
    // A new press is a new hold: it fires on its own 101st frame, not before.
    if (!c.liftOnGate) s.release(at.x, at.y);
    s.press(at.x, at.y);
    s.frames(100);
    EXPECT_FALSE(gateFired(s, c.gate)) << "fired before 101 frames of the new hold";
    s.frames(1);
    EXPECT_TRUE(gateFired(s, c.gate)) << "the new hold did not fire on its 101st frame";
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
  s.press(at.x, at.y);  // the hint fades in over 400 ms
  s.ms(500);
  EXPECT_EQ(hint->alpha, 1);
  s.release(at.x, at.y);  // and out again over 400 ms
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
  EXPECT_LT(hint->alpha, hintAlpha);
  EXPECT_GT(hint->alpha, 0);  // the fade goes on from where it was, not to its end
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
