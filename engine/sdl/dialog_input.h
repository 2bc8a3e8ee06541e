// The pointer side of the dialogs the SDL backend draws, and what the painter needs to know: the
// button selected (the engine's, which the keys move: engine/dialogs.h) and the one held down.
//   pointer: hovering selects a button; a button is pressed by releasing over the button the
//   press began on
#pragma once

#include <cstdint>

namespace wl {

class Engine;
struct DialogLayout;

struct DialogState {
  std::uint64_t alertId = 0;  // the topmost dialog this state belongs to
  int selected = 1;           // 1-based, the topmost dialog's selection in the engine
  int pressed = 0;            // the button held down by the pointer, 0 = none
};

class DialogInput {
 public:
  explicit DialogInput(Engine& engine) : engine_(engine) {}

  // The state for the topmost dialog (a new dialog starts on its default button).
  [[nodiscard]] DialogState state();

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
