// With the mute option, the game starts silent and the M key turns the sound on and off again.
// The game goes on playing its sounds either way; only whether they are heard changes. Without
// the option no listener is installed and M is a key like any other.
#pragma once

#include "engine/engine.h"

namespace wl {

class MuteKey {
 public:
  // Mutes the engine's sound at once.
  explicit MuteKey(Engine& engine);
  MuteKey(const MuteKey&) = delete;
  MuteKey& operator=(const MuteKey&) = delete;

  bool onKeyEvent(const KeyEvent& ev);

 private:
  Engine& engine_;
  KeyListenerHandle listener_;
};

}  // namespace wl
