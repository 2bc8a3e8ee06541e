// Answering dialogs from the keyboard and the pointer.
#include "engine/sdl/dialog_input.h"

#include <gtest/gtest.h>

#include "engine/sdl/dialog_layout.h"
#include "sdl_test_support.h"

namespace wl {
namespace {

TextSize fakeMeasure(const std::string& text, int px) {
  return {0.5 * px * static_cast<double>(text.size()), 1.25 * px};
}

class DialogInputTest : public ::testing::Test {
 protected:
  DialogInputTest() : engine_(""), input_(*engine_) {}

  void open(std::vector<std::string> buttons) {
    engine_->showAlert("Title", "Message", std::move(buttons), [this](AlertAnswer a) { answers_.push_back(a.index); });
  }
  DialogLayout layout() { return layoutDialog(engine_->alerts().back(), 960, 640, 2, fakeMeasure); }
  static std::pair<double, double> centre(const PixelRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

  testing::TestEngine engine_;
  DialogInput input_;
  std::vector<int> answers_;
};

TEST_F(DialogInputTest, KeysMoveTheSelectionAndPressIt) {
  using K = DialogInput::Key;
  struct Case {
    std::vector<K> keys;
    int answer;
  } cases[] = {
      {{K::Press}, 1},  // a new dialog starts on its first button
      {{K::Next, K::Press}, 2},
      {{K::Next, K::Next, K::Next, K::Press}, 3},  // the selection stops at the last button
      {{K::Next, K::Previous, K::Previous, K::Press}, 1},
      {{K::Next, K::Close}, 0},  // Escape closes without a button
  };
  for (const Case& c : cases) {
    answers_.clear();
    open({"A", "B", "C"});
    for (K k : c.keys) input_.key(k);
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0], c.answer);
    EXPECT_TRUE(engine_->alerts().empty());
  }
}

TEST_F(DialogInputTest, EachDialogStartsOnItsFirstButton) {
  open({"Lower 1", "Lower 2"});
  input_.key(DialogInput::Key::Next);
  open({"Upper 1", "Upper 2"});
  EXPECT_EQ(input_.state().selected, 1);
  EXPECT_EQ(input_.state().alertId, engine_->alerts().back().id);
  input_.key(DialogInput::Key::Press);
  ASSERT_EQ(answers_, std::vector<int>{1});
  // Back on the lower dialog, which is new to the keyboard again.
  EXPECT_EQ(input_.state().selected, 1);
  input_.key(DialogInput::Key::Next);
  input_.key(DialogInput::Key::Press);
  EXPECT_EQ(answers_, (std::vector<int>{1, 2}));
}

TEST_F(DialogInputTest, PointerAnswersOnReleaseOverThePressedButton) {
  open({"NO", "YES"});
  const DialogLayout L = layout();
  const auto [noX, noY] = centre(L.buttons[0]);
  const auto [yesX, yesY] = centre(L.buttons[1]);

  // Pressed on NO, released on YES: nothing.
  input_.pointerDown(L, noX, noY);
  EXPECT_EQ(input_.state().pressed, 1);
  input_.pointerUp(L, yesX, yesY);
  EXPECT_TRUE(answers_.empty());
  EXPECT_EQ(input_.state().pressed, 0);

  // Pressed outside any button: nothing either.
  input_.pointerDown(L, 5, 5);
  input_.pointerUp(L, 5, 5);
  EXPECT_TRUE(answers_.empty());

  input_.pointerDown(L, yesX, yesY);
  input_.pointerMove(L, yesX + 3, yesY);
  input_.pointerUp(L, yesX + 3, yesY);
  EXPECT_EQ(answers_, std::vector<int>{2});
  EXPECT_TRUE(engine_->alerts().empty());
}

TEST_F(DialogInputTest, HoverSelectsAndAStaleLayoutIsIgnored) {
  open({"NO", "YES"});
  const DialogLayout L = layout();
  const auto [yesX, yesY] = centre(L.buttons[1]);
  input_.pointerMove(L, yesX, yesY);
  EXPECT_EQ(input_.state().selected, 2);
  input_.pointerMove(L, 1, 1);  // off every button: the selection stays
  EXPECT_EQ(input_.state().selected, 2);

  DialogLayout stale = L;
  stale.alertId = 999;
  input_.pointerDown(stale, yesX, yesY);
  input_.pointerUp(stale, yesX, yesY);
  EXPECT_TRUE(answers_.empty());
}

TEST_F(DialogInputTest, NothingHappensWithoutADialog) {
  input_.key(DialogInput::Key::Press);
  input_.key(DialogInput::Key::Close);
  EXPECT_TRUE(answers_.empty());
  EXPECT_EQ(input_.state().alertId, 0u);
}

}  // namespace
}  // namespace wl
