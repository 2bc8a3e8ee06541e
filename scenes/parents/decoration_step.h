// The parents screen's backdrop at work, one frame at a time: the buttons kept on top, the two
// fish drifting right, the jellyfish bobbing and the plants, legs and fish swaying.
#pragma once

#include <array>

#include "engine/display.h"

namespace wl::parents {

// Counts frames in two phases: below `first` the first phase, from `first` to below `second` the
// second, and at `second` back to 0 for a frame in which nothing happens.
class TwoPhaseCounter {
 public:
  enum class Phase { First, Second, Reset };
  constexpr TwoPhaseCounter(int first, int second) : first_(first), second_(second) {}
  Phase advance() {
    ++count_;
    if (count_ < first_) return Phase::First;
    if (count_ < second_) return Phase::Second;
    count_ = 0;
    return Phase::Reset;
  }
  [[nodiscard]] int count() const { return count_; }

 private:
  int first_, second_;
  int count_ = 0;
};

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
