// The parents button: a hold gate that opens the parents section after a three-second press,
// with a hint that fades in while the button is held.
#pragma once

#include <functional>

#include "engine/engine.h"
#include "scenes/title/hint_fade.h"
#include "scenes/title/strip.h"

namespace wl::title {

class ParentsGate {
 public:
  // Returns true when the title took the completed hold and is leaving for the parents section.
  using HeldHandler = std::function<bool()>;
  // Told when a hold starts (true) and when it ends before it was taken (false).
  using PressHandler = std::function<void(bool pressed)>;

  ParentsGate(Engine& engine, Image* button, Text* hint, const SoundHandle& buttonSound, Strip& strip);

  void attach(HeldHandler onHeld, PressHandler onPress = {});
  void detach();
  // The parents-hold step, every frame from build to teardown.
  void step();

 private:
  bool onTouch(const TouchEvent& e);
  void letGo();

  Engine& engine_;
  Image* button_;
  HintFade hint_;
  const SoundHandle& sound_;
  Strip& strip_;
  HeldHandler onHeld_;
  PressHandler onPress_;
  bool active_ = false;
  bool holding_ = false;
  int holdCount_ = 0;
  TouchListenerHandle touch_;
};

}  // namespace wl::title
