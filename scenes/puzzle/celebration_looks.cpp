/*
 * Supplies the settings for the three particle looks and the splat colours. Each call builds a new
 * ParticleLook, and fields not set here keep that type's defaults. The two splat looks start from
 * one shared base and then add what sets them apart, so a change to the base alters both.
 */
#include "scenes/puzzle/celebration_looks.h"

namespace wl::looks {

ParticleLook fairyDust(bool removedOffScreen) {
  ParticleLook l;
  l.image = "colored_stars.png";
  l.width = l.height = 128;
  l.startSpeed = 100;
  l.speedVariation = 25;
  l.spread = 360;
  l.alpha = 0;
  l.alphaVariation = 0.25;
  l.fadeIn = 2;
  l.fadeOut = 1;
  l.fadeOutDelayMs = 500;
  l.scale = 0.01;
  l.scaleVariation = 0.25;
  l.scaleGrowth = 0.25;
  l.rotationSpread = 360;
  l.spin = 90;
  l.removedOffScreen = removedOffScreen;
  l.lifetimeMs = 4000;
  return l;
}

namespace {

// What the blot and the droplets share.
ParticleLook splatBase(const char* image) {
  ParticleLook l;
  l.image = image;
  l.width = l.height = 128;
  l.alpha = 0.85;
  l.fadeOut = 0.2;
  l.fadeOutDelayMs = 2000;
  l.scale = 0.1;
  l.scaleGrowth = 10;
  l.rotationSpread = 360;
  l.lifetimeMs = 8000;
  l.blend = BlendMode::Subtractive;
  return l;
}

}  // namespace

ParticleLook bigSplat() {
  ParticleLook l = splatBase("splat.png");
  // The blot may grow to 2.5, while the droplets from the same base stop at 1.
  l.maxScale = 2.5;
  return l;
}

ParticleLook smallSplats() {
  ParticleLook l = splatBase("splat1.png");
  l.startSpeed = -300;
  l.speedChange = -7;
  l.spread = 1;
  l.scaleVariation = 2;
  l.maxScale = 1;
  l.shape = ParticleLook::Shape::Ring;
  l.ringRadius = 50;
  l.facesEmitter = true;
  // This matters because Celebration::pop gives the emitter a new rotation before each splat.
  l.followsEmitterRotation = true;
  return l;
}

Color splatColour(int number) {
  static constexpr Color kColours[kSplatColourCount] = {
      {0.988, 0.376, 0.651, 1}, {0.98, 0.549, 0.153, 1}, {1, 0.89, 0.157, 1},
      {0.573, 0.91, 0.255, 1},  {0.631, 0.925, 1, 1},    {0.722, 0.435, 0.988, 1},
  };
  // Numbers count from 1, so 3 reads entry 2, the yellow. The test keeps 0 or 7 from reading
  // outside the array.
  if (number < 1 || number > kSplatColourCount) number = 1;
  return kColours[number - 1];
}

}  // namespace wl::looks
