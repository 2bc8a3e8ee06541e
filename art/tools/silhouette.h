// The outline picture's holes: the scenery darkened inside each piece's place, deepest along the edges.
#pragma once

#include <cairo.h>

namespace art {

// How much of the scenery stays visible deep inside a hole and right at its edge.
inline constexpr double kHoleKeep = 0.38, kHoleEdgeKeep = 0.24;

// Darkens `picture` where `mask` (same pixel size, its alpha is the cut) is set; the edge shade fades
// inwards over `edgeWidth` pixels. Both surfaces are ARGB32.
void darkenHoles(cairo_surface_t* picture, cairo_surface_t* mask, double edgeWidth);

}  // namespace art
