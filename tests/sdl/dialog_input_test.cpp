// Answering dialogs with the pointer, and the selection the painter draws, which the keys move in
// the engine (their own tests are in tests/engine/dialog_keys_test.cpp).
#include "engine/sdl/dialog_input.h"

#include <gtest/gtest.h>

#include "engine/sdl/dialog_layout.h"
#include "sdl_test_support.h"

namespace wl {
namespace {

// Width goes by bytes, which equals characters only for ASCII labels like the ones used here:
// "Title" at 20 px is 0.5 * 20 * 5 = 50 wide and 25 high.
TextSize fakeMeasure(const std::string& text, int px) {
  return {0.5 * px * static_cast<double>(text.size()), 1.25 * px};
}

class DialogInputTest : public ::testing::Test {
 protected:
  DialogInputTest() : engine_(""), input_(*engine_) {}

  // Answers are collected in the order the dialogs close, as button numbers counted from 1.
  void open(std::vector<std::string> buttons) {
    engine_->showAlert("Title", "Message", std::move(buttons), [this](AlertAnswer a) { answers_.push_back(a.index); });
  }
  // Lays out the topmost dialog, so one has to be open: back() on an empty list is undefined. The
  // result is a snapshot that carries the dialog's id and does not follow later changes.
  DialogLayout layout() { return layoutDialog(engine_->alerts().back(), 960, 640, 2, fakeMeasure); }
  static std::pair<double, double> centre(const PixelRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

  // The engine has to be declared before input_, which is constructed from it, because members are
  // initialised in the order of declaration.
  testing::TestEngine engine_;
  DialogInput input_;
  std::vector<int> answers_;
};

TEST_F(DialogInputTest, TheKeysAndThePointerShareTheEnginesSelection) {
  open({"A", "B", "C"});
  EXPECT_EQ(input_.state().selected, 1);
  engine_->dispatchKey({"right", true});
  EXPECT_EQ(input_.state().selected, 2) << "the painter draws the selection the keys moved";
  const DialogLayout L = layout();
  // Layout buttons are indexed from 0 but selections count from 1, so buttons[2] is the one that
  // becomes selection 3.
  const auto [cX, cY] = centre(L.buttons[2]);
  input_.pointerMove(L, cX, cY);
  EXPECT_EQ(engine_->alerts().back().selected, 3) << "hovering moves the engine's selection";
  engine_->dispatchKey({"left", true});
  EXPECT_EQ(input_.state().selected, 2);
  engine_->dispatchKey({"return", true});
  EXPECT_EQ(answers_, std::vector<int>{2});
}

TEST_F(DialogInputTest, EachDialogStartsOnItsFirstButton) {
  open({"Lower 1", "Lower 2"});
  // Moving the lower dialog to its second button first shows that the selection belongs to each
  // dialog: the upper one still opens on 1, and the lower one is found on 2 again afterwards.
  engine_->dispatchKey({"right", true});
  open({"Upper 1", "Upper 2"});
  EXPECT_EQ(input_.state().selected, 1);
  EXPECT_EQ(input_.state().alertId, engine_->alerts().back().id);
  engine_->dispatchKey({"return", true});
  ASSERT_EQ(answers_, std::vector<int>{1});
  // Back on the lower dialog, with the selection it had.
  EXPECT_EQ(input_.state().alertId, engine_->alerts().back().id);
  EXPECT_EQ(input_.state().selected, 2);
  engine_->dispatchKey({"return", true});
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
  // 0 means that no button is pressed. The release clears the press even when it gives no answer,
  // so it cannot combine with a later release.
  EXPECT_EQ(input_.state().pressed, 0);

  // Pressed outside any button: nothing either.
  input_.pointerDown(L, 5, 5);
  input_.pointerUp(L, 5, 5);
  EXPECT_TRUE(answers_.empty());

  input_.pointerDown(L, yesX, yesY);
  // A slip of 3 pixels stays within YES. What counts is that press and release hit the same
  // button, not the same point.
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
  // Only the id differs from the valid layout, and the point still lies on YES, so nothing but the
  // id mismatch can be what makes the press ignored.
  stale.alertId = 999;
  input_.pointerDown(stale, yesX, yesY);
  input_.pointerUp(stale, yesX, yesY);
  EXPECT_TRUE(answers_.empty());
}

TEST_F(DialogInputTest, NothingHappensWithoutADialog) {
  engine_->dispatchKey({"return", true});
  engine_->dispatchKey({"back", true});
  // An empty layout with no dialog open has to be harmless to both pointer calls. An alertId of 0
  // is the state's way of saying that there is no dialog.
  const DialogLayout none{};
  input_.pointerDown(none, 5, 5);
  input_.pointerUp(none, 5, 5);
  EXPECT_TRUE(answers_.empty());
  EXPECT_EQ(input_.state().alertId, 0u);
}

}  // namespace
}  // namespace wl
