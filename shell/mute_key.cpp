#include "shell/mute_key.h"

namespace wl {

namespace {

// The desktop reports the key by its label ("M"), the replay's scripts write it in lower case.
bool isMuteKey(const std::string& name) { return name == "m" || name == "M"; }

}  // namespace

MuteKey::MuteKey(Engine& engine) : engine_(engine) {
  engine_.setSoundMuted(true);
  listener_ = engine_.addKeyListener([this](const KeyEvent& ev) { return onKeyEvent(ev); });
}

bool MuteKey::onKeyEvent(const KeyEvent& ev) {
  if (!isMuteKey(ev.name)) return false;
  if (ev.down) engine_.setSoundMuted(!engine_.soundMuted());
  return true;
}

}  // namespace wl
