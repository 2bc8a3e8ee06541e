// The particle looks every puzzle scene has: the stars of the snap burst and the splat of a
// popped bubble, with the six splat colours.
#pragma once

#include "engine/geometry.h"
#include "engine/particles.h"

namespace wl::looks {

inline constexpr const char* kFairyDust = "FairyDust";
inline constexpr const char* kBigSplat = "BigSplat";
inline constexpr const char* kSmallSplats = "SmallSplats";
inline constexpr int kSplatColourCount = 6;

[[nodiscard]] ParticleLook fairyDust(bool removedOffScreen);
[[nodiscard]] ParticleLook bigSplat();
[[nodiscard]] ParticleLook smallSplats();
// Colour number 1 to 6; any other number gives colour 1.
[[nodiscard]] Color splatColour(int number);

}  // namespace wl::looks
