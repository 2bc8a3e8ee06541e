// The two-phase frame counter of the decorations and the puzzle finales: increased by 1
// every frame and tested on its new value — below `first` the first phase, from `first` to below
// `second` the second, and at `second` back to 0 for a frame in which nothing happens.
#pragma once

namespace wl {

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

}  // namespace wl
