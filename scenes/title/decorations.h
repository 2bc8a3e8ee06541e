// The title's slowly moving sea creatures: two fish drifting right and turning to and fro, and a
// jellyfish bobbing while its legs sway about the middle of their top edge.
#pragma once

#include "engine/display.h"
#include "scenes/two_phase_counter.h"

namespace wl::title {

class Decorations {
 public:
  Decorations(DisplayObject* smallFish, DisplayObject* fishPair, DisplayObject* jellyLegs, DisplayObject* jellyHead)
      : smallFish_(smallFish), fishPair_(fishPair), jellyLegs_(jellyLegs), jellyHead_(jellyHead) {}

  // The decorations step, every frame from build to teardown.
  void step();

 private:
  DisplayObject* smallFish_;
  DisplayObject* fishPair_;
  DisplayObject* jellyLegs_;
  DisplayObject* jellyHead_;
  TwoPhaseCounter bob_{75, 147};
  TwoPhaseCounter sway_{100, 198};
};

}  // namespace wl::title
