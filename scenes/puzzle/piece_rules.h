// The per-frame rules of a puzzle piece and its snap test, as plain functions of its state.
#pragma once

#include "engine/geometry.h"

namespace wl::pieces {

inline constexpr double kSnapHalfWidth = 40;
inline constexpr double kGrowStep = 0.2;

// Tap-to-place: a touch whose finger stays less than this far from its press on both axes, all
// along, is a tap; one that goes this far or further on either axis is a drag.
inline constexpr double kTapSlop = 10;
[[nodiscard]] bool withinTapSlop(Point at, Point from);

// The open 80 × 80 square around the window centre: a centre exactly 40 away misses.
[[nodiscard]] bool insideSnapWindow(Point centre, Point windowCentre);

// A held piece grows towards full size.
[[nodiscard]] double grown(double scale);
// A returning piece shrinks by `step`, never below `returnScale` (nor from below it).
[[nodiscard]] double shrunk(double scale, double step, double returnScale);
// One frame of the glide home: 15 units while more than 15 away, else 1, axis by axis, each
// test on the position left by the ones before; it rests within 1 unit of home.
[[nodiscard]] Point glided(Point at, Point home);

}  // namespace wl::pieces
