// Measures on finished pictures, for the checks of the puzzle art: masks, overlap, composition as the
// game draws, differences with their largest patch, and how alike two pictures look at a small size.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/puzzle_table.h"

namespace art {

// Pixels as premultiplied red, green, blue, alpha fractions.
struct Raster {
  int width = 0, height = 0;
  std::vector<float> px;

  static Raster blank(int width, int height);
  const float* at(int x, int y) const { return &px[(static_cast<size_t>(y) * width + x) * 4]; }
  float* at(int x, int y) { return &px[(static_cast<size_t>(y) * width + x) * 4]; }
  double luminance(int x, int y) const;
};

Raster rasterOf(cairo_surface_t* surface);
bool loadRaster(const std::string& path, Raster& raster, std::string& error);

// Paints `src` over `dst` with its top-left corner on pixel (x, y); what falls outside is dropped.
void paintOver(Raster& dst, const Raster& src, int x, int y);

// One byte per pixel, row by row: 1 where set.
struct Mask {
  int width = 0, height = 0;
  std::vector<uint8_t> bits;
  static Mask of(int width, int height, bool value = false);
  bool get(int x, int y) const { return bits[static_cast<size_t>(y) * width + x] != 0; }
  void set(int x, int y, bool v) { bits[static_cast<size_t>(y) * width + x] = v; }
  size_t count() const;
};

// Where the picture is at least half opaque.
Mask opaqueMask(const Raster& r);

// A piece's cut proper: where it is (all but) opaque. Its soft rim past that, half a pixel, is the bleed
// that covers the edge of its hole and may lie over a neighbour's.
Mask cutMask(const Raster& r);

// Intersection over union of a and b, counting only the pixels set in `counted`; 0 when both are empty.
double intersectionOverUnion(const Mask& a, const Mask& b, const Mask& counted);

// The mean alpha over the whole picture: how much of its box a piece fills.
double coverage(const Raster& r);

struct Difference {
  double mean = 0;          // the mean per-pixel difference (0 to 1) over the region
  double largestPatch = 0;  // the largest connected patch differing by more than the threshold, as a share of the region
};

// Per-pixel difference: the mean of the red, green and blue differences. Both rasters have one size.
Difference compareInside(const Raster& a, const Raster& b, const Mask& region, double threshold);

// What a picture looks like seen at `scale`: its size there and its colours on a coarse grid.
struct Look {
  double width = 0, height = 0;
  std::vector<float> cells;
};
Look lookAt(const Raster& r, double scale, int grid = 12);

// 0 for pictures that look the same; unlike ones differ by the mean cell colour and the log of their sizes.
double lookDistance(const Look& a, const Look& b);

// Below this distance two pieces of one puzzle would be mistaken for each other in the tray.
inline constexpr double kLookAlikeBelow = 0.06;

// The picture as it is drawn at `scale` of its size (0 < scale <= 1), each pixel the average of what it covers.
Raster shrunk(const Raster& r, double scale);

// How far a colour lies from a gradient running through `stops` (RGB distance, 0 to about 1.7).
double distanceToGradient(const Rgb& c, const std::vector<Rgb>& stops);

// Within this distance of a backdrop gradient a colour reads as plain water or sand.
inline constexpr double kBackdropTolerance = 0.1;

// The share of a picture's opaque pixels whose colour lies off every backdrop: what shows a thing.
double shareOffBackdrop(const Raster& r, const std::vector<Backdrop>& backdrops,
                        double tolerance = kBackdropTolerance);

// Paints `src` over `dst` turned by `degrees` (clockwise on the screen) about the point (ax, ay) of
// `src`, in pixels from its top-left corner, which lands on the point (x, y) of `dst`.
void paintTurned(Raster& dst, const Raster& src, double ax, double ay, double x, double y, double degrees);

// The pixels left open (less than half opaque) between two parts drawn on canvases of one size: open
// in the two together, yet within `reach` pixels of each part. Where two parts meet only edge to edge
// and one turns, such a gap opens along their join.
size_t openBetween(const Raster& a, const Raster& b, int reach, Mask* where = nullptr);

// For every pixel, its distance in pixels (counted along rows, columns and diagonals) to the nearest set
// pixel of the mask; limit + 1 where that is farther than `limit`.
std::vector<int> distancesTo(const Mask& m, int limit);

// The mask grown by `reach` pixels (along rows, columns and diagonals).
Mask grown(const Mask& m, int reach);

// The pixels along a picture's edge: where it is partly transparent, or opaque with a clear neighbour.
Mask edgeOf(const Raster& r);

}  // namespace art
