#include "tools/silhouette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace art {
namespace {

// One pass of a running-sum box blur along rows or columns; three passes are close to a Gaussian.
void boxBlur(std::vector<float>& v, int w, int h, int radius, bool rows) {
  if (radius < 1) return;
  const int n = rows ? w : h, lines = rows ? h : w;
  std::vector<float> line(n), out(n);
  for (int l = 0; l < lines; ++l) {
    for (int i = 0; i < n; ++i) line[i] = rows ? v[l * w + i] : v[i * w + l];
    double sum = 0;
    // Outside the picture counts as "inside the hole" so holes touching the edge keep their shade there.
    auto at = [&](int i) { return i < 0 || i >= n ? line[std::clamp(i, 0, n - 1)] : line[i]; };
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < n; ++i) {
      out[i] = static_cast<float>(sum / (2 * radius + 1));
      sum += at(i + radius + 1) - at(i - radius);
    }
    for (int i = 0; i < n; ++i) (rows ? v[l * w + i] : v[i * w + l]) = out[i];
  }
}

}  // namespace

void darkenHoles(cairo_surface_t* picture, cairo_surface_t* mask, double edgeWidth) {
  cairo_surface_flush(picture);
  cairo_surface_flush(mask);
  const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
  const int ps = cairo_image_surface_get_stride(picture), ms = cairo_image_surface_get_stride(mask);
  unsigned char* pd = cairo_image_surface_get_data(picture);
  const unsigned char* md = cairo_image_surface_get_data(mask);
  std::vector<float> cover(static_cast<size_t>(w) * h), depth;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      cover[y * w + x] = (reinterpret_cast<const uint32_t*>(md + y * ms)[x] >> 24) / 255.0f;
  depth = cover;
  const int radius = std::max(1, static_cast<int>(std::lround(edgeWidth / 3)));
  for (int pass = 0; pass < 3; ++pass) {
    boxBlur(depth, w, h, radius, true);
    boxBlur(depth, w, h, radius, false);
  }
  // Deep navy rather than black, so the hole reads as shadowed water and not as a cut-out.
  const double shade[3] = {16, 37, 74};
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(pd + y * ps);
    for (int x = 0; x < w; ++x) {
      const float c = cover[y * w + x];
      if (c <= 0) continue;
      const double edge = std::clamp(2.0 * (1.0 - depth[y * w + x]), 0.0, 1.0);
      const double keep = kHoleKeep + (kHoleEdgeKeep - kHoleKeep) * edge;
      // Where a piece's edge is only partly opaque, the hole under it stays light, so a placed piece
      // shows no dark seam around it.
      const double m = std::clamp(2.0 * c - 1.0, 0.0, 1.0) * (1 - keep);
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      uint32_t out = a << 24;
      for (int ch = 0; ch < 3; ++ch) {
        const int shift = 16 - 8 * ch;
        const double v = ((p >> shift) & 0xff) * (1 - m) + shade[ch] * (a / 255.0) * m;
        out |= static_cast<uint32_t>(std::clamp(std::lround(v), 0L, static_cast<long>(a))) << shift;
      }
      row[x] = out;
    }
  }
  cairo_surface_mark_dirty(picture);
}

}  // namespace art
