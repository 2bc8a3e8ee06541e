/*
 * Advances the backdrop by one frame per run() call, writing straight to the display objects it
 * was handed. Raises come first, then the steady drifts, then the bob and the sway, each timed by
 * its own counter that keeps its place between calls. A null part is skipped while both counters
 * still advance.
 */
#include "scenes/parents/decoration_step.h"

#include <initializer_list>

namespace wl::parents {

namespace {

constexpr double kFishDrift = 0.08;
constexpr double kSmallFishDrift = 0.05;
constexpr double kBob = 0.04;

// Degrees per frame in the first phase of the sway; the second phase turns them back.
constexpr double kPlantSway[4] = {-0.05, -0.03, -0.06, -0.04};
constexpr double kLegsSway = -0.04;
constexpr double kFishSway = -0.04;
constexpr double kSmallFishSway = 0.05;

}  // namespace

void DecorationStep::run() {
  for (DisplayObject* o : parts_.raised)
    if (o) o->toFront();

  if (parts_.fish) parts_.fish->x += kFishDrift;
  if (parts_.smallFish) parts_.smallFish->x += kSmallFishDrift;

  const TwoPhaseCounter::Phase bob = bob_.advance();
  // On a reset frame neither direction applies, so the jellyfish keeps its height.
  if (bob != TwoPhaseCounter::Phase::Reset) {
    const double dy = bob == TwoPhaseCounter::Phase::First ? kBob : -kBob;
    for (DisplayObject* o : {parts_.jellyHead, parts_.jellyLegs})
      if (o) o->y += dy;
  }

  const TwoPhaseCounter::Phase turn = sway_.advance();
  if (turn != TwoPhaseCounter::Phase::Reset) sway(turn == TwoPhaseCounter::Phase::First ? 1 : -1);
}

void DecorationStep::sway(double sign) {
  // Plant i takes rate i, so kPlantSway needs an entry for each plant slot.
  for (std::size_t i = 0; i < parts_.plants.size(); ++i)
    if (parts_.plants[i]) parts_.plants[i]->rotation += sign * kPlantSway[i];
  if (parts_.jellyLegs) parts_.jellyLegs->rotation += sign * kLegsSway;
  if (parts_.fish) parts_.fish->rotation += sign * kFishSway;
  if (parts_.smallFish) parts_.smallFish->rotation += sign * kSmallFishSway;
}

}  // namespace wl::parents
