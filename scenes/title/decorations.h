// The title's slowly moving sea creatures: two fish drifting right and turning to and fro, and a
// jellyfish bobbing while its legs sway about the middle of their top edge.
#pragma once

#include "engine/display.h"

namespace wl::title {

// A frame counter tested on its new value: below `first` the first phase, from `first` to below
// `second` the second, and at `second` back to 0 with nothing done in that frame.
class TwoPhaseCounter {
 public:
  enum class Phase { First, Second, Reset };
  constexpr TwoPhaseCounter(int first, int second) : first_(first), second_(second) {}
  Phase advance();
  [[nodiscard]] int count() const { return count_; }

 private:
  int first_, second_;
  int count_ = 0;
};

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
