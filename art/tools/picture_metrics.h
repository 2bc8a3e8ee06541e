// Measures on finished pictures, for the checks of the puzzle art: masks, overlap, composition as the
// game draws, differences with their largest patch, and how alike two pictures look at a small size.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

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

}  // namespace art
