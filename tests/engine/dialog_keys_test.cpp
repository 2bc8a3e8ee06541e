// The keys on an open dialog, in the engine (so in the window and in the replay alike): they move
// its selection from its default button and choose one; nothing behind the dialog moves or acts;
// a key pressed into a dialog keeps its release there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"

namespace wl {
namespace {

class DialogKeysTest : public ::testing::Test {
 protected:
  DialogKeysTest() : platform_(HeadlessSettings{"en_US", "desktop", "", "/tmp", ""}), engine_(platform_, audio_) {}

  void open(std::vector<std::string> buttons, int defaultButton = 1) {
    engine_.showAlert(
        "Title", "Message", std::move(buttons), [this](AlertAnswer a) { answers_.push_back(a.index); }, defaultButton);
  }
  void tap(const std::string& key) {
    engine_.dispatchKey({key, true});
    engine_.dispatchKey({key, false});
  }

  HeadlessPlatform platform_;
  SilentAudio audio_;
  Engine engine_;
  std::vector<int> answers_;
};

TEST_F(DialogKeysTest, KeysMoveTheSelectionAndChooseOne) {
  struct Case {
    const char* what;
    bool keyboardPlay;
    int defaultButton;
    std::vector<std::string> keys;
    std::vector<int> answers;  // none: the dialog is still up
  } cases[] = {
      {"Return chooses the default", false, 1, {"return"}, {1}},
      {"a default of its own", false, 2, {"return"}, {2}},
      {"Right, Down, Tab go on", false, 1, {"right", "return"}, {2}},
      {"and stop at the last", false, 1, {"down", "tab", "tab", "right", "return"}, {3}},
      {"Left, Up go back and stop at the first", false, 3, {"left", "up", "left", "return"}, {1}},
      {"the back key closes", false, 1, {"right", "back"}, {0}},
      {"Space is no key for a plain dialog", false, 1, {"space"}, {}},
      {"Shift+Tab is Tab for a plain dialog", false, 1, {"shift+tab", "return"}, {2}},
      {"keyboard play: Space chooses", true, 2, {"space"}, {2}},
      {"keyboard play: Shift+Tab goes back", true, 3, {"shift+tab", "return"}, {2}},
      {"keyboard play: Return and the arrows as ever", true, 1, {"right", "right", "left", "return"}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers_.clear();
    engine_.setKeyboardPlay(c.keyboardPlay);
    open({"A", "B", "C"}, c.defaultButton);
    for (const std::string& k : c.keys) tap(k);
    EXPECT_EQ(answers_, c.answers);
    EXPECT_EQ(engine_.alerts().empty(), !c.answers.empty());
    while (engine_.answerTopAlert(0)) {
    }
  }
}

TEST_F(DialogKeysTest, NothingBehindTheDialogMovesOrActs) {
  engine_.setKeyboardPlay(true);
  Image* button = engine_.newImage(nullptr, "button.png", 100, 50);
  button->x = 240;
  button->y = 160;
  std::vector<std::string> seen;
  Subscriptions keep;
  keep.add(button->setTouchListener([&](DisplayObject&, const TouchEvent& e) {
    seen.push_back(std::string("touch ") + phaseName(e.phase));
    return true;
  }));
  keep.add(engine_.addFocusOrder([button] { return std::vector<FocusTarget>{focusTargetOf(*button, "button")}; }));
  keep.add(engine_.addKeyListener([&](const KeyEvent& k) {
    seen.push_back(k.name + (k.down ? " down" : " up"));
    return true;
  }));

  open({"NO", "YES"});
  for (const char* k : {"tab", "m", "shift+tab", "right", "left", "up"}) tap(k);
  EXPECT_TRUE(seen.empty()) << seen.front();
  EXPECT_FALSE(engine_.keyboardFocus()) << "the focus did not move behind the dialog";

  // Return goes down into the dialog and answers it; its release stays there.
  engine_.dispatchKey({"return", true});
  EXPECT_EQ(answers_, std::vector<int>{1});
  engine_.dispatchKey({"return", false});
  EXPECT_TRUE(seen.empty()) << seen.front();

  // With the dialog gone the keys reach the game again.
  tap("tab");
  ASSERT_TRUE(engine_.keyboardFocus());
  EXPECT_EQ(engine_.keyboardFocus()->label, "button");
  tap("space");
  tap("m");
  EXPECT_EQ(seen, (std::vector<std::string>{"touch began", "touch ended", "m down", "m up"}));
}

TEST_F(DialogKeysTest, AKeyHeldOnTheGameWhenADialogOpensEndsNothingThere) {
  // A dialog cuts the touch the key was holding off; its release, and the next press, act as
  // they should: nothing, then a new touch.
  engine_.setKeyboardPlay(true);
  Image* button = engine_.newImage(nullptr, "button.png", 100, 50);
  button->x = 240;
  button->y = 160;
  std::vector<TouchPhase> phases;
  Subscriptions keep;
  keep.add(button->setTouchListener([&](DisplayObject& self, const TouchEvent& e) {
    phases.push_back(e.phase);
    engine_.setFocus(e.phase == TouchPhase::Began ? &self : nullptr);
    return true;
  }));
  keep.add(engine_.addFocusOrder([button] { return std::vector<FocusTarget>{focusTargetOf(*button, "button")}; }));
  tap("tab");
  engine_.dispatchKey({"space", true});
  open({"OK"});
  engine_.dispatchKey({"space", false});
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Cancelled}));
  engine_.answerTopAlert(1);
  tap("space");
  EXPECT_EQ(phases,
            (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Cancelled, TouchPhase::Began, TouchPhase::Ended}));
}

}  // namespace
}  // namespace wl
