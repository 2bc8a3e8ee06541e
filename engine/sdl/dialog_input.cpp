/*
 * Turns pointer events into selections and answers for the engine's topmost alert. Each handler
 * syncs first, which drops a press begun on another dialog, and acts only on a layout made for the
 * alert now on top.
 */
#include "engine/sdl/dialog_input.h"

#include "engine/engine.h"
#include "engine/sdl/dialog_layout.h"

namespace wl {

void DialogInput::sync() {
  const auto& alerts = engine_.alerts();
  const std::uint64_t top = alerts.empty() ? 0 : alerts.back().id;
  if (top != state_.alertId) state_ = DialogState{top, 1, 0};
  state_.selected = alerts.empty() ? 1 : alerts.back().selected;
}

DialogState DialogInput::state() {
  sync();
  return state_;
}

void DialogInput::pointerDown(const DialogLayout& layout, double x, double y) {
  sync();
  if (engine_.alerts().empty() || layout.alertId != state_.alertId) return;
  state_.pressed = buttonAt(layout, x, y);
  if (state_.pressed) engine_.selectAlertButton(state_.pressed);
}

void DialogInput::pointerMove(const DialogLayout& layout, double x, double y) {
  sync();
  if (layout.alertId != state_.alertId) return;
  const int over = buttonAt(layout, x, y);
  // While a button is held, sliding over the others leaves the selection alone.
  if (over && (!state_.pressed || over == state_.pressed)) engine_.selectAlertButton(over);
}

void DialogInput::pointerUp(const DialogLayout& layout, double x, double y) {
  sync();
  const int pressed = state_.pressed;
  // Cleared before the checks below, so a release outside the button or with an outdated layout
  // still ends the press.
  state_.pressed = 0;
  if (engine_.alerts().empty() || layout.alertId != state_.alertId) return;
  if (pressed && buttonAt(layout, x, y) == pressed) engine_.answerTopAlert(pressed);
}

}  // namespace wl
