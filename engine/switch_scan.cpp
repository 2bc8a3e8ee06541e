#include "engine/switch_scan.h"

namespace wl {

void SwitchScan::setInterval(double ms, double now) {
  interval_ = ms > 0 ? ms : 0;
  dialog_ = 0;
  restart(now);
}

void SwitchScan::restart(double now) {
  from_ = now;
  steps_ = 0;
}

bool SwitchScan::due(double now) const {
  // Counted from the interval's start, so that the steps keep their rhythm off the frame grid;
  // with the timers' margin, so that a step due on a frame's whole-ms instant falls on it.
  return from_ + static_cast<double>(steps_ + 1) * interval_ <= now + 1e-9;
}

void SwitchScan::stepped(double now) {
  ++steps_;
  // Never a burst of steps to catch up: a scan that fell behind starts a fresh interval.
  if (due(now)) restart(now);
}

void SwitchScan::stepDialog() {
  const Alert& top = dialogs_.alerts().back();
  const int buttons = static_cast<int>(top.buttons.size());
  if (buttons > 1) dialogs_.select(top.selected % buttons + 1);
}

void SwitchScan::frame(double now) {
  if (!on() || !focus_.enabled()) return;
  const std::vector<Alert>& alerts = dialogs_.alerts();
  if (!alerts.empty()) {
    if (alerts.back().id != dialog_) {
      dialog_ = alerts.back().id;
      restart(now);
    } else if (due(now)) {
      stepDialog();
      stepped(now);
    }
    return;
  }
  if (dialog_ != 0) {
    dialog_ = 0;
    restart(now);
  }
  if (focus_.heldInPlace()) return;
  if (!focus_.current()) {
    if (focus_.stepOn()) restart(now);
    return;
  }
  if (due(now)) {
    focus_.stepOn();
    stepped(now);
  }
}

}  // namespace wl
