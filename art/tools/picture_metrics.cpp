#include "tools/picture_metrics.h"

#include <algorithm>
#include <cmath>

#include "tools/image_io.h"

namespace art {

Raster Raster::blank(int width, int height) {
  Raster r;
  r.width = width;
  r.height = height;
  r.px.assign(static_cast<size_t>(width) * height * 4, 0.0f);
  return r;
}

double Raster::luminance(int x, int y) const {
  const float* p = at(x, y);
  return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
}

Raster rasterOf(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  Raster r = Raster::blank(w, h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      float* p = r.at(x, y);
      p[0] = ((row[x] >> 16) & 0xff) / 255.0f;
      p[1] = ((row[x] >> 8) & 0xff) / 255.0f;
      p[2] = (row[x] & 0xff) / 255.0f;
      p[3] = (row[x] >> 24) / 255.0f;
    }
  }
  return r;
}

bool loadRaster(const std::string& path, Raster& raster, std::string& error) {
  cairo_surface_t* s = readPicture(path, error);
  if (!s) return false;
  raster = rasterOf(s);
  cairo_surface_destroy(s);
  return true;
}

void paintOver(Raster& dst, const Raster& src, int x0, int y0) {
  for (int y = std::max(0, -y0); y < src.height && y + y0 < dst.height; ++y)
    for (int x = std::max(0, -x0); x < src.width && x + x0 < dst.width; ++x) {
      const float* s = src.at(x, y);
      float* d = dst.at(x + x0, y + y0);
      const float keep = 1 - s[3];
      for (int c = 0; c < 4; ++c) d[c] = s[c] + d[c] * keep;
    }
}

Mask Mask::of(int width, int height, bool value) {
  Mask m;
  m.width = width;
  m.height = height;
  m.bits.assign(static_cast<size_t>(width) * height, value ? 1 : 0);
  return m;
}

size_t Mask::count() const { return static_cast<size_t>(std::count(bits.begin(), bits.end(), 1)); }

Mask opaqueMask(const Raster& r) {
  Mask m = Mask::of(r.width, r.height);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) m.set(x, y, r.at(x, y)[3] >= 0.5f);
  return m;
}

double intersectionOverUnion(const Mask& a, const Mask& b, const Mask& counted) {
  size_t both = 0, either = 0;
  for (size_t i = 0; i < a.bits.size() && i < b.bits.size() && i < counted.bits.size(); ++i) {
    if (!counted.bits[i]) continue;
    both += a.bits[i] && b.bits[i];
    either += a.bits[i] || b.bits[i];
  }
  return either == 0 ? 0 : static_cast<double>(both) / static_cast<double>(either);
}

double coverage(const Raster& r) {
  if (r.width == 0 || r.height == 0) return 0;
  double sum = 0;
  for (size_t i = 3; i < r.px.size(); i += 4) sum += r.px[i];
  return sum / (static_cast<double>(r.width) * r.height);
}

Difference compareInside(const Raster& a, const Raster& b, const Mask& region, double threshold) {
  Difference out;
  if (a.width != b.width || a.height != b.height || region.width != a.width || region.height != a.height) {
    out.mean = out.largestPatch = 1;
    return out;
  }
  const int w = a.width, h = a.height;
  Mask loud = Mask::of(w, h);
  double sum = 0;
  size_t n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!region.get(x, y)) continue;
      const float *p = a.at(x, y), *q = b.at(x, y);
      const double d = (std::fabs(p[0] - q[0]) + std::fabs(p[1] - q[1]) + std::fabs(p[2] - q[2])) / 3;
      sum += d;
      ++n;
      loud.set(x, y, d > threshold);
    }
  if (n == 0) return out;
  out.mean = sum / static_cast<double>(n);
  // Flood each patch of loud pixels (touching by side or corner) and keep the largest.
  std::vector<int> todo;
  size_t largest = 0;
  for (int start = 0; start < w * h; ++start) {
    if (!loud.bits[start]) continue;
    size_t size = 0;
    loud.bits[start] = 0;
    todo.push_back(start);
    while (!todo.empty()) {
      const int i = todo.back();
      todo.pop_back();
      ++size;
      const int x = i % w, y = i / w;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || !loud.get(nx, ny)) continue;
          loud.set(nx, ny, false);
          todo.push_back(ny * w + nx);
        }
    }
    largest = std::max(largest, size);
  }
  out.largestPatch = static_cast<double>(largest) / static_cast<double>(n);
  return out;
}

Look lookAt(const Raster& r, double scale, int grid) {
  Look look;
  look.width = r.width * scale;
  look.height = r.height * scale;
  look.cells.assign(static_cast<size_t>(grid) * grid * 4, 0.0f);
  if (r.width == 0 || r.height == 0) return look;
  std::vector<double> sums(look.cells.size(), 0.0);
  std::vector<double> counts(static_cast<size_t>(grid) * grid, 0.0);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      const size_t cell = static_cast<size_t>(y * grid / r.height) * grid + static_cast<size_t>(x * grid / r.width);
      for (int c = 0; c < 4; ++c) sums[cell * 4 + c] += r.at(x, y)[c];
      counts[cell] += 1;
    }
  for (size_t i = 0; i < look.cells.size(); ++i)
    look.cells[i] = counts[i / 4] > 0 ? static_cast<float>(sums[i] / counts[i / 4]) : 0.0f;
  return look;
}

double lookDistance(const Look& a, const Look& b) {
  if (a.cells.size() != b.cells.size() || a.width <= 0 || b.width <= 0 || a.height <= 0 || b.height <= 0) return 1;
  double colour = 0;
  for (size_t i = 0; i < a.cells.size(); ++i) colour += std::fabs(a.cells[i] - b.cells[i]);
  colour /= static_cast<double>(a.cells.size());
  const double size = std::max(std::fabs(std::log(a.width / b.width)), std::fabs(std::log(a.height / b.height)));
  return colour + size;
}

}  // namespace art
