// The small slow stars that glitter beside a placed piece in puzzles 8 and 9.
#pragma once

#include "puzzles/puzzle_definition.h"

namespace wl {

// Drifting out in every direction; `removedOffScreen` is the one setting the two puzzles differ in.
inline ParticleLook slowStars(bool removedOffScreen) {
  ParticleLook l;
  l.image = "colored_stars.png";
  l.width = l.height = 128;
  l.startSpeed = 25;
  l.speedVariation = 15;
  l.spread = 360;
  l.alpha = 0;
  l.alphaVariation = 0.25;
  l.fadeIn = 2;
  l.fadeOut = 1;
  l.fadeOutDelayMs = 500;
  l.scale = 0.1;
  l.scaleVariation = 0.1;
  l.scaleGrowth = 0.025;
  l.rotationSpread = 360;
  l.spin = 90;
  l.removedOffScreen = removedOffScreen;
  l.lifetimeMs = 3000;
  return l;
}

}  // namespace wl
