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

void smoothCut(cairo_surface_t* mask, int x0, int y0, int x1, int y1, double sigma, double bleed) {
  cairo_surface_flush(mask);
  const int W = cairo_image_surface_get_width(mask), H = cairo_image_surface_get_height(mask);
  x0 = std::clamp(x0, 0, W), x1 = std::clamp(x1, 0, W), y0 = std::clamp(y0, 0, H), y1 = std::clamp(y1, 0, H);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  const int stride = cairo_image_surface_get_stride(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  std::vector<float> v(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      v[static_cast<size_t>(y) * w + x] =
          (reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y + y0) * stride)[x + x0] >> 24) / 255.0f;
  // Three box passes of radius r come close to a Gaussian of variance r (r + 1).
  const int radius = std::max(1, static_cast<int>(std::lround((std::sqrt(1 + 4 * sigma * sigma) - 1) / 2)));
  for (int pass = 0; pass < 3; ++pass) {
    boxBlur(v, w, h, radius, true);
    boxBlur(v, w, h, radius, false);
  }
  // Across a straight edge the blurred value falls by `slope` a pixel; edge it again one pixel soft.
  const double spread = std::sqrt(static_cast<double>(radius) * (radius + 1));
  const double slope = 1.0 / (spread * std::sqrt(2 * M_PI));
  const double threshold = 0.5 - bleed * slope;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y + y0) * stride);
    for (int x = 0; x < w; ++x) {
      const double a = std::clamp(0.5 + (v[static_cast<size_t>(y) * w + x] - threshold) / slope, 0.0, 1.0);
      row[x + x0] = static_cast<uint32_t>(std::lround(a * 255)) << 24;
    }
  }
  cairo_surface_mark_dirty(mask);
}

void holeOfOutline(cairo_surface_t* mask) {
  cairo_surface_flush(mask);
  const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      // A hole darkens where its cut is over half opaque: here where the object is over 7/8 opaque.
      const double a = (row[x] >> 24) / 255.0;
      row[x] = static_cast<uint32_t>(std::lround(std::clamp(4 * a - 3, 0.0, 1.0) * 255)) << 24;
    }
  }
  cairo_surface_mark_dirty(mask);
}

void smoothClippedCut(cairo_surface_t* clipped, cairo_surface_t* blob, int x0, int y0, int x1, int y1, double sigma,
                      double bleed) {
  cairo_surface_flush(clipped);
  cairo_surface_flush(blob);
  const int W = cairo_image_surface_get_width(clipped), H = cairo_image_surface_get_height(clipped);
  x0 = std::clamp(x0, 0, W), x1 = std::clamp(x1, 0, W), y0 = std::clamp(y0, 0, H), y1 = std::clamp(y1, 0, H);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  const int cs = cairo_image_surface_get_stride(clipped), bs = cairo_image_surface_get_stride(blob);
  unsigned char* cd = cairo_image_surface_get_data(clipped);
  const unsigned char* bd = cairo_image_surface_get_data(blob);
  auto alpha = [](const unsigned char* data, int stride, int x, int y) {
    return (reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x] >> 24) / 255.0f;
  };
  // What the clip keeps, known inside the blob: the clipped shape's share of the blob there.
  std::vector<float> keep(static_cast<size_t>(w) * h, -1.0f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float b = alpha(bd, bs, x + x0, y + y0);
      if (b >= 0.5f) keep[static_cast<size_t>(y) * w + x] = std::min(1.0f, alpha(cd, cs, x + x0, y + y0) / b);
    }
  // ... and carried a few pixels past it, where smoothing moves the blob's edge out.
  const int passes = static_cast<int>(std::ceil(2 * sigma + bleed)) + 2;
  for (int pass = 0; pass < passes; ++pass) {
    std::vector<float> next = keep;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (keep[static_cast<size_t>(y) * w + x] >= 0) continue;
        float sum = 0;
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const float k = keep[static_cast<size_t>(ny) * w + nx];
            if (k >= 0) sum += k, ++n;
          }
        if (n) next[static_cast<size_t>(y) * w + x] = sum / n;
      }
    keep.swap(next);
  }
  cairo_surface_t* smooth = cairo_surface_create_similar_image(blob, CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(smooth);
  cairo_set_source_surface(cr, blob, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  smoothCut(smooth, x0, y0, x1, y1, sigma, bleed);
  cairo_surface_flush(smooth);
  const int ss = cairo_image_surface_get_stride(smooth);
  const unsigned char* sd = cairo_image_surface_get_data(smooth);
  for (int y = 0; y < H; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(cd + static_cast<size_t>(y) * cs);
    for (int x = 0; x < W; ++x) {
      const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
      const float k = inside ? std::max(0.0f, keep[static_cast<size_t>(y - y0) * w + (x - x0)]) : 0.0f;
      const double a = inside ? alpha(sd, ss, x, y) * k : 0.0;
      row[x] = static_cast<uint32_t>(std::lround(std::clamp(a, 0.0, 1.0) * 255)) << 24;
    }
  }
  cairo_surface_destroy(smooth);
  cairo_surface_mark_dirty(clipped);
}

}  // namespace art
