/*
 * Shifts and turns four objects by small fixed amounts each frame, with two independent counters
 * choosing the direction of the bob and the sway.
 */
#include "scenes/title/decorations.h"

namespace wl::title {

namespace {

constexpr double kFishPairDrift = 0.08;
constexpr double kSmallFishDrift = 0.05;
constexpr double kBob = 0.04;        // down in the first phase, up in the second
constexpr double kSwayLegs = -0.04;  // degrees, first phase; the second turns back
constexpr double kSwayFishPair = -0.04;
constexpr double kSwaySmallFish = 0.05;

}  // namespace

void Decorations::step() {
  fishPair_->x += kFishPairDrift;
  smallFish_->x += kSmallFishDrift;

  const TwoPhaseCounter::Phase bob = bob_.advance();
  if (bob != TwoPhaseCounter::Phase::Reset) {
    // Head and legs share one dy, so they stay together.
    const double dy = bob == TwoPhaseCounter::Phase::First ? kBob : -kBob;
    jellyHead_->y += dy;
    jellyLegs_->y += dy;
  }

  const TwoPhaseCounter::Phase sway = sway_.advance();
  if (sway != TwoPhaseCounter::Phase::Reset) {
    // Flips all three signs at once: the legs turn by -0.04, then +0.04, while the small fish
    // turns the opposite way.
    const double way = sway == TwoPhaseCounter::Phase::First ? 1 : -1;
    jellyLegs_->rotation += way * kSwayLegs;
    fishPair_->rotation += way * kSwayFishPair;
    smallFish_->rotation += way * kSwaySmallFish;
  }
}

}  // namespace wl::title
