// A hint that fades in while a control is held and out when it is let go.
//
// Each report of a finger outside its control asks for the fade out again; restarting a running
// fade from where it stands would stretch it, so a request for the alpha already aimed at is
// left to the fade in progress.
#pragma once

#include "engine/engine.h"

namespace wl::title {

class HintFade {
 public:
  HintFade(Engine& engine, DisplayObject* hint);
  HintFade(const HintFade&) = delete;
  HintFade& operator=(const HintFade&) = delete;

  void to(double alpha, double ms);

 private:
  Engine& engine_;
  DisplayObject* hint_;
  double target_;
  FadeHandle fade_;
};

}  // namespace wl::title
