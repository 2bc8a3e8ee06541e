// The splash: a friendly character that opens its eyes, blinks twice, and hands over to the
// title at 4500 ms.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/handle.h"

namespace wl {

class App;

inline constexpr double kHandOffMs = 4500;

// The pictures the splash shows, which the first frame needs.
[[nodiscard]] const std::vector<std::string>& splashPictures();
// Its pictures and its sound: what start-up needs on hand before it builds the splash.
[[nodiscard]] std::vector<std::string> splashFiles();

class Splash {
 public:
  Splash(App& app, std::string firstScene);
  // Builds the pictures, loads the blink sound and schedules the timeline from now.
  void build();
  [[nodiscard]] Group* group() const { return group_; }

 private:
  void blink();
  void handOff();

  App& app_;
  std::string firstScene_;
  Group* group_ = nullptr;
  Image* background_ = nullptr;
  Image* eyesOpen_ = nullptr;
  Image* eyesClosed_ = nullptr;
  Image* mouth_ = nullptr;
  SoundHandle blinkSound_;
  bool eyesAreOpen_ = true;
  FrameListenerHandle waitListener_;
  // The timeline's timers and fades.
  Subscriptions subs_;
};

}  // namespace wl
