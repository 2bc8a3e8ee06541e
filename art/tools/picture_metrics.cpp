/*
 * Measures, compares and composites pictures in memory. A Raster holds four floats per pixel, red,
 * green, blue and alpha from 0 to 1, with colour still premultiplied as Cairo stores it; a Mask
 * holds one flag per pixel. rasterOf and loadRaster bring pictures in, and the mask builders pick
 * out pixels by alpha for the functions that measure overlap, differences and gaps. Both types
 * store pixels row by row, so masks of equal size can be walked together by plain index.
 */
#include "tools/picture_metrics.h"

#include <algorithm>
#include <cmath>

#include "tools/image_io.h"

namespace art {

// All zeros is transparent black, the neutral start for both painting and summing.
Raster Raster::blank(int width, int height) {
  Raster r;
  r.width = width;
  r.height = height;
  r.px.assign(static_cast<size_t>(width) * height * 4, 0.0f);
  return r;
}

// The weights add up to 1, so opaque white gives 1. Colour is premultiplied, so white at half
// alpha gives 0.5.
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

// The raster is left untouched on failure. rasterOf copies the pixels, so the surface can be
// destroyed straight away.
bool loadRaster(const std::string& path, Raster& raster, std::string& error) {
  cairo_surface_t* s = readPicture(path, error);
  if (!s) return false;
  raster = rasterOf(s);
  cairo_surface_destroy(s);
  return true;
}

void paintOver(Raster& dst, const Raster& src, int x0, int y0) {
  // Starting at -y0 skips source rows above dst: with y0 = -3, row 3 is the first drawn and lands
  // on row 0. Columns work the same way, so any offset is allowed.
  for (int y = std::max(0, -y0); y < src.height && y + y0 < dst.height; ++y)
    for (int x = std::max(0, -x0); x < src.width && x + x0 < dst.width; ++x) {
      const float* s = src.at(x, y);
      float* d = dst.at(x + x0, y + y0);
      const float keep = 1 - s[3];
      // Premultiplied "over", applied to alpha too: red (0.5, 0, 0, 0.5) on opaque blue gives
      // (0.5, 0, 0.5, 1).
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

// Counts entries equal to 1, so set bits must be stored as exactly 1, as Mask::of does.
size_t Mask::count() const { return static_cast<size_t>(std::count(bits.begin(), bits.end(), 1)); }

Mask opaqueMask(const Raster& r) {
  Mask m = Mask::of(r.width, r.height);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) m.set(x, y, r.at(x, y)[3] >= 0.5f);
  return m;
}

// Stricter than opaqueMask: alpha byte 253 (0.992) passes and 252 (0.988) does not, which leaves
// out soft edges.
Mask cutMask(const Raster& r) {
  Mask m = Mask::of(r.width, r.height);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) m.set(x, y, r.at(x, y)[3] >= 0.99f);
  return m;
}

// Only pixels set in counted take part: 30 in both and 40 in either give 0.75. Two masks empty
// there give 0, not 1.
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
  // Starts at 3 and steps by 4 to visit alpha alone; the result is the mean alpha.
  for (size_t i = 3; i < r.px.size(); i += 4) sum += r.px[i];
  return sum / (static_cast<double>(r.width) * r.height);
}

Difference compareInside(const Raster& a, const Raster& b, const Mask& region, double threshold) {
  Difference out;
  // Pictures of different size cannot be compared pixel by pixel, so both measures report 1.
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
      // Mean of the three colour differences, so 0.3 in red alone counts as 0.1. Alpha is not
      // compared by itself.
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
    // A pixel is cleared when it is pushed, not when popped, so it enters the list once and cannot
    // be counted in two patches.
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
  // Relative to the region and not the whole picture: a patch of 50 among 1000 region pixels gives
  // 0.05.
  out.largestPatch = static_cast<double>(largest) / static_cast<double>(n);
  return out;
}

// Sums up a picture as a grid of mean colours plus its size. scale affects only the reported width
// and height, so pictures drawn at different resolutions can be compared at one logical size.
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
      // Integer division keeps the index below grid: at width 100 and grid 8, column 99 falls in
      // 792 / 100 = 7.
      const size_t cell = static_cast<size_t>(y * grid / r.height) * grid + static_cast<size_t>(x * grid / r.width);
      for (int c = 0; c < 4; ++c) sums[cell * 4 + c] += r.at(x, y)[c];
      counts[cell] += 1;
    }
  // A picture smaller than the grid leaves some cells without pixels; these stay 0 instead of
  // dividing by zero.
  for (size_t i = 0; i < look.cells.size(); ++i)
    look.cells[i] = counts[i / 4] > 0 ? static_cast<float>(sums[i] / counts[i / 4]) : 0.0f;
  return look;
}

double lookDistance(const Look& a, const Look& b) {
  // The logarithms below need positive sizes, and the cells only match up when both looks use the
  // same grid.
  if (a.cells.size() != b.cells.size() || a.width <= 0 || b.width <= 0 || a.height <= 0 || b.height <= 0) return 1;
  double colour = 0;
  for (size_t i = 0; i < a.cells.size(); ++i) colour += std::fabs(a.cells[i] - b.cells[i]);
  colour /= static_cast<double>(a.cells.size());
  // The log of the ratio treats growing and shrinking alike: double or half the width both give
  // about 0.69. The worse axis counts, and the total can exceed 1.
  const double size = std::max(std::fabs(std::log(a.width / b.width)), std::fabs(std::log(a.height / b.height)));
  return colour + size;
}

Raster shrunk(const Raster& r, double scale) {
  const int w = std::max(1, static_cast<int>(std::lround(r.width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(r.height * scale)));
  Raster out = Raster::blank(w, h);
  std::vector<double> sums(out.px.size(), 0.0), weights(static_cast<size_t>(w) * h, 0.0);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      // Source pixels need not divide evenly: going from 10 columns to 4 puts 3, 2, 3 and 2 in
      // each, so every target pixel is divided by its own count.
      const int tx = std::min(w - 1, x * w / r.width), ty = std::min(h - 1, y * h / r.height);
      const size_t i = static_cast<size_t>(ty) * w + tx;
      for (int c = 0; c < 4; ++c) sums[i * 4 + c] += r.at(x, y)[c];
      weights[i] += 1;
    }
  for (size_t i = 0; i < out.px.size(); ++i)
    out.px[i] = weights[i / 4] > 0 ? static_cast<float>(sums[i] / weights[i / 4]) : 0.0f;
  return out;
}

double distanceToGradient(const Rgb& c, const std::vector<Rgb>& stops) {
  auto dist = [](const Rgb& p, const Rgb& q) { return std::sqrt((p.r - q.r) * (p.r - q.r) + (p.g - q.g) * (p.g - q.g) + (p.b - q.b) * (p.b - q.b)); };
  // 2 is beyond any distance within the unit colour cube, whose diagonal is about 1.73.
  if (stops.empty()) return 2;
  double best = dist(c, stops[0]);
  for (size_t i = 1; i < stops.size(); ++i) {
    const Rgb& a = stops[i - 1];
    const Rgb d{stops[i].r - a.r, stops[i].g - a.g, stops[i].b - a.b};
    const double len2 = d.r * d.r + d.g * d.g + d.b * d.b;
    // Projects the colour onto the segment between two stops. From black to white, (0.5, 0.5, 0.8)
    // gives t = 1.8 / 3 = 0.6 and a distance of about 0.245. Equal stops have no direction, so t
    // is 0.
    double t = len2 > 0 ? ((c.r - a.r) * d.r + (c.g - a.g) * d.g + (c.b - a.b) * d.b) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, dist(c, {a.r + t * d.r, a.g + t * d.g, a.b + t * d.b}));
  }
  return best;
}

double shareOffBackdrop(const Raster& r, const std::vector<Backdrop>& backdrops, double tolerance) {
  size_t opaque = 0, off = 0;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      const float* p = r.at(x, y);
      // Skipping faint pixels also keeps the division by alpha below away from zero.
      if (p[3] < 0.5f) continue;
      ++opaque;
      const Rgb c{p[0] / p[3], p[1] / p[3], p[2] / p[3]};
      bool plain = false;
      // Being close to any one backdrop is enough; with no backdrops, every opaque pixel counts as
      // off.
      for (const Backdrop& b : backdrops) plain = plain || distanceToGradient(c, b.stops) <= tolerance;
      off += !plain;
    }
  return opaque == 0 ? 0 : static_cast<double>(off) / static_cast<double>(opaque);
}

// Turns src about its own point (ax, ay), which lands on (x, y) in dst. With y pointing down,
// positive degrees turn clockwise.
void paintTurned(Raster& dst, const Raster& src, double ax, double ay, double x, double y, double degrees) {
  const double a = degrees * M_PI / 180, cs = std::cos(a), sn = std::sin(a);
  // The box of src once turned, on dst.
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (double cx : {0.0, static_cast<double>(src.width)})
    for (double cy : {0.0, static_cast<double>(src.height)}) {
      const double dx = cx - ax, dy = cy - ay;
      const double tx = x + dx * cs - dy * sn, ty = y + dx * sn + dy * cs;
      minX = std::min(minX, tx), maxX = std::max(maxX, tx), minY = std::min(minY, ty), maxY = std::max(maxY, ty);
    }
  // Clipped to dst, with the far bounds exclusive, so only pixels the turned picture can touch are
  // visited.
  const int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(dst.width, static_cast<int>(std::ceil(maxX)) + 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(dst.height, static_cast<int>(std::ceil(maxY)) + 1);
  // Outside src everything is transparent, so the interpolation below fades the border smoothly.
  auto texel = [&](int sx, int sy, int c) {
    return sx < 0 || sy < 0 || sx >= src.width || sy >= src.height ? 0.0f : src.at(sx, sy)[c];
  };
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) {
      // Back from the pixel's centre into src, then bilinear between the four nearest texel centres.
      const double dx = px + 0.5 - x, dy = py + 0.5 - y;
      // The inverse turn. Texel i has its centre at i + 0.5, hence the - 0.5: with no turn or
      // shift, pixel 3 maps to exactly 3 and is copied unblended.
      const double sx = ax + dx * cs + dy * sn - 0.5, sy = ay - dx * sn + dy * cs - 0.5;
      // floor, because a plain cast would turn -0.3 into 0 instead of -1.
      const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
      const double fx = sx - ix, fy = sy - iy;
      float s[4];
      for (int c = 0; c < 4; ++c)
        s[c] = static_cast<float>((1 - fy) * ((1 - fx) * texel(ix, iy, c) + fx * texel(ix + 1, iy, c)) +
                                  fy * ((1 - fx) * texel(ix, iy + 1, c) + fx * texel(ix + 1, iy + 1, c)));
      if (s[3] <= 0) continue;
      float* d = dst.at(px, py);
      const float keep = 1 - s[3];
      for (int c = 0; c < 4; ++c) d[c] = s[c] + d[c] * keep;
    }
}

namespace {

// For every pixel, the distance in pixels (counted along rows, columns and diagonals) to the nearest
// pixel of the mask, up to `limit`.
std::vector<int> distanceTo(const Mask& m, int limit) {
  const int w = m.width, h = m.height;
  // limit + 1 stands for "farther than limit"; relax only lowers values, so nothing exceeds it.
  std::vector<int> d(static_cast<size_t>(w) * h, limit + 1);
  for (size_t i = 0; i < d.size(); ++i)
    if (m.bits[i]) d[i] = 0;
  auto relax = [&](int x, int y, int nx, int ny) {
    if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
    int& here = d[static_cast<size_t>(y) * w + x];
    here = std::min(here, d[static_cast<size_t>(ny) * w + nx] + 1);
  };
  // The first sweep draws on neighbours already visited, left and above, and the second on those
  // right and below. Together they carry distances in every direction; a pixel 2 across and 1 down
  // from the mask gets 2.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) relax(x, y, x - 1, y), relax(x, y, x, y - 1), relax(x, y, x - 1, y - 1), relax(x, y, x + 1, y - 1);
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x) relax(x, y, x + 1, y), relax(x, y, x, y + 1), relax(x, y, x + 1, y + 1), relax(x, y, x - 1, y + 1);
  return d;
}

}  // namespace

// Counts pixels that neither picture covers well although both have opaque pixels within reach. A
// size mismatch returns the largest size_t and leaves where unchanged.
size_t openBetween(const Raster& a, const Raster& b, int reach, Mask* where) {
  if (a.width != b.width || a.height != b.height) return static_cast<size_t>(-1);
  if (where) *where = Mask::of(a.width, a.height);
  const std::vector<int> da = distanceTo(opaqueMask(a), reach), db = distanceTo(opaqueMask(b), reach);
  size_t open = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t i = static_cast<size_t>(y) * a.width + x;
      // Combined alpha of the two layers: 0.3 and 0.3 give 1 - 0.49 = 0.51, which no longer counts
      // as open.
      const double together = 1 - (1 - a.at(x, y)[3]) * (1 - b.at(x, y)[3]);
      const bool gap = together < 0.5 && da[i] <= reach && db[i] <= reach;
      open += gap;
      if (where && gap) where->set(x, y, true);
    }
  return open;
}

std::vector<int> distancesTo(const Mask& m, int limit) { return distanceTo(m, limit); }

// Diagonal steps cost the same as straight ones, so growth is square: one pixel with reach 1
// becomes a 3x3 block.
Mask grown(const Mask& m, int reach) {
  const std::vector<int> d = distanceTo(m, reach);
  Mask out = Mask::of(m.width, m.height);
  for (size_t i = 0; i < d.size(); ++i) out.bits[i] = d[i] <= reach;
  return out;
}

Mask edgeOf(const Raster& r) {
  Mask m = Mask::of(r.width, r.height);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      const float a = r.at(x, y)[3];
      // Partly transparent pixels are edge at once. A solid one is edge only if it touches the
      // picture's border or an almost clear neighbour, which catches hard cuts without a soft rim.
      bool edge = a > 0.02f && a < 0.98f;
      if (a >= 0.98f)
        for (int dy = -1; dy <= 1 && !edge; ++dy)
          for (int dx = -1; dx <= 1 && !edge; ++dx) {
            const int nx = x + dx, ny = y + dy;
            edge = nx < 0 || ny < 0 || nx >= r.width || ny >= r.height || r.at(nx, ny)[3] <= 0.02f;
          }
      m.set(x, y, edge);
    }
  return m;
}

}  // namespace art
