// The switch scan: the keyboard focus moving on by itself on the frame grid, wrapping, passing
// over what cannot be focused, never resting on nothing, restarting its interval after an act,
// standing still under a held switch, carrying a piece over the places, stepping a dialog's
// buttons, pausing with the app, and doing nothing at all when it is off.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "tests/support/focus_board.h"

namespace wl {
namespace {

using Changes = std::vector<std::pair<std::int64_t, std::string>>;

// Four pictures in a row, a to d, listed in that order (less any the test has taken out of the
// order, as a puzzle leaves out its placed pieces), with keyboard play on and the clock at 0.
struct ScanBoard {
  ScanBoard() : platform_(HeadlessSettings{"en_US", "desktop", "", "/tmp", ""}), engine_(platform_, audio_) {
    engine_.setKeyboardPlay(true);
    group_ = engine_.newGroup(nullptr);
    items_ = wl::testing::fourInARow(engine_, group_);
    for (Image* i : items_) keep_.add(i->setTouchListener(wl::testing::loggingTouches(engine_, touches_)));
    order_ = listAll();
  }

  FocusOrderHandle listAll() {
    return engine_.addFocusOrder([this] {
      std::vector<FocusTarget> out;
      for (Image* i : items_)
        if (!leftOut_.count(i->label)) out.push_back(focusTargetOf(*i, i->label));
      return out;
    });
  }
  std::string focused() const {
    const auto f = engine_.keyboardFocus();
    return f ? f->label : "none";
  }
  // Notes the focus when it has changed, with the frame it changed in (or after).
  void note() {
    const std::string now = focused();
    if (now != seen_) changes_.emplace_back(engine_.frameCount(), now);
    seen_ = now;
  }
  // Runs frames up to frame `last`, noting each change.
  void runTo(std::int64_t last) {
    while (engine_.frameCount() < last) {
      engine_.stepFrame();
      note();
    }
  }
  void key(const std::string& name, bool down) {
    engine_.dispatchKey({name, down});
    note();
  }
  void tap(const std::string& name) {
    key(name, true);
    key(name, false);
  }

  HeadlessPlatform platform_;
  SilentAudio audio_;
  Engine engine_;
  Group* group_ = nullptr;
  std::vector<Image*> items_;
  std::set<std::string> leftOut_;
  FocusOrderHandle order_;
  std::vector<std::string> touches_;
  Subscriptions keep_;
  std::string seen_ = "none";
  Changes changes_;
};

class SwitchScanTest : public ::testing::Test, public ScanBoard {};

TEST_F(SwitchScanTest, StepsEveryIntervalOnTheFrameGridAndWraps) {
  // The focus lands on the first target at the first frame (t = 33.3 ms) and the interval
  // starts there; each step falls on the first frame at or after its time, and the steps keep
  // the interval's rhythm when it is no whole number of frames (250 ms is 7.5).
  struct Case {
    double ms;
    std::vector<std::int64_t> frames;  // of the steps to b, c, d, a (round again) and b
  } cases[] = {
      {1000, {31, 61, 91, 121, 151}},
      {400, {13, 25, 37, 49, 61}},
      {250, {9, 16, 24, 31, 39}},
      {3000, {91, 181, 271, 361, 451}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    ScanBoard t;
    t.engine_.setSwitchScan(c.ms);
    t.runTo(c.frames.back() + 1);
    const std::vector<std::string> labels{"b", "c", "d", "a", "b"};
    Changes want{{1, "a"}};
    for (std::size_t i = 0; i < labels.size(); ++i) want.emplace_back(c.frames[i], labels[i]);
    EXPECT_EQ(t.changes_, want);
  }
}

TEST_F(SwitchScanTest, PassesOverWhatCannotBeFocused) {
  struct Case {
    const char* what;
    std::function<void(ScanBoard& t)> hideC;
  } cases[] = {
      {"hidden", [](ScanBoard& t) { t.items_[2]->visible = false; }},
      {"alpha 0", [](ScanBoard& t) { t.items_[2]->alpha = 0; }},
      {"left out of the order (a placed piece)", [](ScanBoard& t) { t.leftOut_.insert("c"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScanBoard t;
    t.engine_.setSwitchScan(1000);
    c.hideC(t);
    t.runTo(121);
    EXPECT_EQ(t.changes_, (Changes{{1, "a"}, {31, "b"}, {61, "d"}, {91, "a"}, {121, "b"}}));
  }
}

TEST_F(SwitchScanTest, NeverRestsOnNothing) {
  engine_.setSwitchScan(1000);
  runTo(10);
  // The focused target goes: the focus moves on at the end of that frame, with a full interval.
  items_[0]->visible = false;
  runTo(45);
  // A new scene's order: afresh, at its first target centred on the screen, at once.
  items_[0]->visible = true;
  items_[0]->x = -200;
  FocusOrderHandle next = listAll();
  note();
  runTo(80);
  EXPECT_EQ(changes_, (Changes{{1, "a"}, {11, "b"}, {41, "c"}, {45, "none"}, {46, "b"}, {76, "c"}}));
  EXPECT_TRUE(touches_.empty()) << "moving on by itself touches nothing";
}

TEST_F(SwitchScanTest, AKeyTheFocusTakesRestartsTheInterval) {
  engine_.setSwitchScan(1000);
  runTo(20);
  tap("space");  // an act at t = 666.7: the next step a full second later, on frame 50
  runTo(70);
  tap("tab");  // any key the focus takes: on to c, a second from there
  runTo(130);
  EXPECT_EQ(changes_, (Changes{{1, "a"}, {50, "b"}, {70, "c"}, {100, "d"}, {130, "a"}}));
  EXPECT_EQ(touches_, (std::vector<std::string>{"a began 60,100", "a ended 60,100"}));
}

TEST_F(SwitchScanTest, AHeldSwitchHoldsTheFocus) {
  engine_.setSwitchScan(250);
  runTo(10);
  key("space", true);
  runTo(210);  // held far longer than a hold gate's 101 frames
  EXPECT_EQ(focused(), "b");
  EXPECT_EQ(touches_, std::vector<std::string>{"b began 160,100"}) << "a finger held still";
  key("space", false);
  runTo(225);
  EXPECT_EQ(changes_, (Changes{{1, "a"}, {9, "b"}, {218, "c"}, {225, "d"}}));
  EXPECT_EQ(touches_, (std::vector<std::string>{"b began 160,100", "b ended 160,100"}));
}

TEST_F(SwitchScanTest, AppAwayPausesIt) {
  engine_.setSwitchScan(1000);
  runTo(10);
  engine_.suspend();
  runTo(110);
  engine_.resume();  // a full interval from the return
  runTo(140);
  EXPECT_EQ(changes_, (Changes{{1, "a"}, {140, "b"}}));
}

TEST_F(SwitchScanTest, ADialogsButtonsAreScannedAndTheSwitchChooses) {
  engine_.setSwitchScan(1000);
  std::vector<int> answers;
  runTo(5);
  engine_.showAlert(
      "T", "M", {"A", "B", "C"}, [&](AlertAnswer a) { answers.push_back(a.index); }, 2);
  std::vector<std::pair<std::int64_t, int>> selected;
  for (std::int64_t f = 6; f <= 110; ++f) {
    runTo(f);
    const int now = engine_.alerts().back().selected;
    if (selected.empty() || selected.back().second != now) selected.emplace_back(f, now);
  }
  // From its default, with a full interval from the frame it was first seen up; round again.
  EXPECT_EQ(selected, (std::vector<std::pair<std::int64_t, int>>{{6, 2}, {36, 3}, {66, 1}, {96, 2}}));
  EXPECT_EQ(changes_, (Changes{{1, "a"}})) << "nothing behind the dialog moves";
  tap("space");
  EXPECT_EQ(answers, std::vector<int>{2});
  EXPECT_TRUE(touches_.empty()) << "the switch answered the dialog and touched nothing behind it";
  runTo(145);
  EXPECT_EQ(changes_, (Changes{{1, "a"}, {141, "b"}})) << "a full interval once the dialog has gone";

  // One button: the scan stays on it.
  engine_.showAlert("T", "M", {"OK"}, [&](AlertAnswer a) { answers.push_back(a.index); });
  runTo(300);
  EXPECT_EQ(engine_.alerts().back().selected, 1);
  tap("return");
  EXPECT_EQ(answers, (std::vector<int>{2, 1}));
}

TEST_F(SwitchScanTest, ADialogOverAHeldSwitchTakesItsRelease) {
  engine_.setSwitchScan(1000);
  runTo(10);
  key("space", true);
  runTo(20);
  engine_.showAlert("T", "M", {"OK"});
  key("space", false);  // the dialog's
  engine_.answerTopAlert(1);
  runTo(60);
  // The switch is up: the scan goes on, a full interval after its release.
  EXPECT_EQ(changes_, (Changes{{1, "a"}, {50, "b"}}));
  EXPECT_EQ(touches_, (std::vector<std::string>{"a began 60,100", "a cancelled 60,100"}));
}

TEST_F(SwitchScanTest, OffItMovesNothing) {
  const std::size_t frameListeners = engine_.frameListenerCount(), timers = engine_.timerCount();
  runTo(200);
  EXPECT_EQ(focused(), "none") << "keyboard play alone waits for a key";
  tap("tab");
  engine_.setSwitchScan(1000);
  EXPECT_EQ(engine_.frameListenerCount(), frameListeners) << "the scan is the engine's, no listener of the game";
  EXPECT_EQ(engine_.timerCount(), timers);
  runTo(260);
  engine_.setSwitchScan(0);
  runTo(500);
  EXPECT_EQ(changes_, (Changes{{200, "a"}, {230, "b"}, {260, "c"}}));
  // Without keyboard play there is no focus to move.
  engine_.setKeyboardPlay(false);
  engine_.setSwitchScan(250);
  runTo(600);
  EXPECT_EQ(focused(), "none");
  EXPECT_TRUE(touches_.empty());
}

// A piece that is carried and two places it may go, listed while it is held, as a puzzle lists
// them.
class SwitchScanCarrying : public ::testing::Test, public ScanBoard {
 protected:
  SwitchScanCarrying() {
    order_ = engine_.addFocusOrder([this] { return wl::testing::carryingOrder(engine_, *items_[0], *items_[1]); });
  }
};

TEST_F(SwitchScanCarrying, RunsOverThePlacesWithThePieceHoveringOverEach) {
  engine_.setSwitchScan(1000);
  runTo(10);
  tap("space");  // picked up at t = 333.3: on the first place at once, the next a second later
  runTo(105);
  tap("space");  // put down where the focus is: the second place, round once
  runTo(110);
  EXPECT_EQ(changes_, (Changes{{1, "piece"},
                               {10, "place 300"},
                               {40, "place 400"},
                               {70, "place 300"},
                               {100, "place 400"},
                               {105, "none"},
                               {106, "piece"}}));
  EXPECT_EQ(touches_, (std::vector<std::string>{"a began 60,100", "a moved 300,200", "a moved 400,250",
                                                "a moved 300,200", "a moved 400,250", "a ended 400,250"}));
}

}  // namespace
}  // namespace wl
