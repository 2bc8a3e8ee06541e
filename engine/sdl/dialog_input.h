// The keyboard and pointer side of the dialogs the SDL backend draws: which button is selected,
// which is held down, and answering the topmost dialog through the engine.
//   Left / Up: select the previous button    Right / Down / Tab: the next one
//   Enter: press the selected button          Escape (the back key): close without a button
//   pointer: a button is pressed by releasing over the button the press began on
#pragma once

#include <cstdint>

namespace wl {

class Engine;
struct DialogLayout;

struct DialogState {
  std::uint64_t alertId = 0;  // the topmost dialog this state belongs to
  int selected = 1;           // 1-based
  int pressed = 0;            // the button held down by the pointer, 0 = none
};

class DialogInput {
 public:
  enum class Key { Previous, Next, Press, Close };

  explicit DialogInput(Engine& engine) : engine_(engine) {}

  // The state for the topmost dialog (a new dialog starts on its default button).
  [[nodiscard]] DialogState state();

  void key(Key k);
  void pointerDown(const DialogLayout& layout, double x, double y);
  // Hovering selects the button under the pointer.
  void pointerMove(const DialogLayout& layout, double x, double y);
  void pointerUp(const DialogLayout& layout, double x, double y);

 private:
  void sync();
  Engine& engine_;
  DialogState state_;
};

}  // namespace wl
