// The outline picture's holes: the scenery darkened inside each piece's place, deepest along the edges.
#pragma once

#include <cairo.h>

namespace art {

// How much of the scenery stays visible deep inside a hole and right at its edge.
inline constexpr double kHoleKeep = 0.38, kHoleEdgeKeep = 0.24;

// Darkens `picture` where `mask` (same pixel size, its alpha is the cut) is set; the edge shade fades
// inwards over `edgeWidth` pixels. Both surfaces are ARGB32.
void darkenHoles(cairo_surface_t* picture, cairo_surface_t* mask, double edgeWidth);

// How a cut is smoothed: the blur that irons out small wobbles of a drawn shape, in pixels at scale 1
// (it grows with the scale); and how far a piece reaches past its hole, in pixels at every scale: half
// a pixel makes it opaque wherever its hole is darkened, since a hole darkens only where its cut is
// more than half opaque.
inline constexpr double kCutSmoothing = 2.0;
inline constexpr double kPieceBleed = 0.5;

// Smooths the cut held in `mask`'s alpha inside the pixel rectangle [x0, x1) x [y0, y1): blurred by
// `sigma` pixels (what lies past the rectangle counts as its edge pixels, so a cut along it stays
// straight), then edged anew, one pixel soft, `bleed` pixels further out than the blurred edge. With
// bleed 0 it is the hole; a piece cut with kPieceBleed is opaque wherever its hole darkens the outline.
void smoothCut(cairo_surface_t* mask, int x0, int y0, int x1, int y1, double sigma, double bleed);

// Smooths a shape that a clip path divides from a blob: `blob` is the shape drawn without its clip,
// `clipped` with it (both are masks of one size; the result goes into `clipped`). The blob's edge is
// smoothed as smoothCut does, while the cut line stays where the clip puts it, so that two pieces cut
// from one blob still meet along it with no notch where it reaches the blob's edge.
void smoothClippedCut(cairo_surface_t* clipped, cairo_surface_t* blob, int x0, int y0, int x1, int y1, double sigma,
                      double bleed);

// An object's own outline as its hole: darkened only where the object is all but opaque, so that its
// soft edge, laid over the hole, shows no dark rim.
void holeOfOutline(cairo_surface_t* mask);

}  // namespace art
