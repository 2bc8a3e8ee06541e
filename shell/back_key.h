// The back key never closes the app by itself: on the title it asks first, elsewhere it raises
// `switchscene` for 350 ms, which the other scenes poll in `listenforback`.
#pragma once

#include "engine/engine.h"

namespace wl {

class App;

inline constexpr double kSwitchSceneMs = 350;

class BackKey {
 public:
  explicit BackKey(App& app);
  BackKey(const BackKey&) = delete;
  BackKey& operator=(const BackKey&) = delete;

  // The global key listener `onKeyEvent`.
  bool onKeyEvent(const KeyEvent& ev);

 private:
  App& app_;
  KeyListenerHandle listener_;
  // The timers that lower `switchscene` again, one per press.
  Subscriptions timers_;
};

}  // namespace wl
