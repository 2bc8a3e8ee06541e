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
  ~BackKey();
  BackKey(const BackKey&) = delete;
  BackKey& operator=(const BackKey&) = delete;

  // The global key listener `onKeyEvent`.
  bool onKeyEvent(const KeyEvent& ev);

 private:
  App& app_;
  ListenerId listener_ = 0;
};

}  // namespace wl
