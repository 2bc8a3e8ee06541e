#include "engine/sdl/dialog_input.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/sdl/dialog_layout.h"

namespace wl {

void DialogInput::sync() {
  const auto& alerts = engine_.alerts();
  const std::uint64_t top = alerts.empty() ? 0 : alerts.back().id;
  if (top != state_.alertId) state_ = DialogState{top, alerts.empty() ? 1 : alerts.back().defaultButton, 0};
}

DialogState DialogInput::state() {
  sync();
  return state_;
}

void DialogInput::key(Key k) {
  sync();
  if (engine_.alerts().empty()) return;
  const int n = static_cast<int>(engine_.alerts().back().buttons.size());
  switch (k) {
    case Key::Previous:
      state_.selected = std::max(1, state_.selected - 1);
      break;
    case Key::Next:
      state_.selected = std::min(std::max(n, 1), state_.selected + 1);
      break;
    case Key::Press:
      engine_.answerTopAlert(n > 0 ? state_.selected : 0);
      break;
    case Key::Close:
      engine_.answerTopAlert(0);
      break;
  }
}

void DialogInput::pointerDown(const DialogLayout& layout, double x, double y) {
  sync();
  if (engine_.alerts().empty() || layout.alertId != state_.alertId) return;
  state_.pressed = buttonAt(layout, x, y);
  if (state_.pressed) state_.selected = state_.pressed;
}

void DialogInput::pointerMove(const DialogLayout& layout, double x, double y) {
  sync();
  if (layout.alertId != state_.alertId) return;
  const int over = buttonAt(layout, x, y);
  if (over && (!state_.pressed || over == state_.pressed)) state_.selected = over;
}

void DialogInput::pointerUp(const DialogLayout& layout, double x, double y) {
  sync();
  const int pressed = state_.pressed;
  state_.pressed = 0;
  if (engine_.alerts().empty() || layout.alertId != state_.alertId) return;
  if (pressed && buttonAt(layout, x, y) == pressed) engine_.answerTopAlert(pressed);
}

}  // namespace wl
