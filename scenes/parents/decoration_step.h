// The parents screen's backdrop at work, one frame at a time: the buttons kept on top, the two
// fish drifting right, the jellyfish bobbing and the plants, legs and fish swaying.
#pragma once

#include <array>

#include "engine/display.h"
#include "scenes/two_phase_counter.h"

namespace wl::parents {

struct DecorationParts {
  // Raised in this order every frame, so the last one ends uppermost.
  std::array<DisplayObject*, 5> raised{};
  std::array<DisplayObject*, 4> plants{};
  DisplayObject* fish = nullptr;
  DisplayObject* smallFish = nullptr;
  DisplayObject* jellyLegs = nullptr;
  DisplayObject* jellyHead = nullptr;
};

class DecorationStep {
 public:
  explicit DecorationStep(const DecorationParts& parts) : parts_(parts) {}
  void run();

  [[nodiscard]] int bobCount() const { return bob_.count(); }
  [[nodiscard]] int swayCount() const { return sway_.count(); }

 private:
  void sway(double sign);

  DecorationParts parts_;
  TwoPhaseCounter bob_{75, 147};
  TwoPhaseCounter sway_{100, 198};
};

}  // namespace wl::parents
