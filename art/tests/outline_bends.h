// How sharply a picture's outline bends, point by point: the measure behind the joint checks' kinks.
//
// The outline is traced where the picture's alpha crosses one half (marching squares between pixel
// centres, interpolated, so it follows the anti-aliased edge to a fraction of a pixel). At each point
// the bend is the angle between the chord that arrives from `reach` along the outline and the chord
// that leaves for `reach` further on: nearly 0 on a straight edge or a gentle curve, the full turn at a
// corner, about 90 degrees at a step or a spur. A two-part figure whose outline runs on smoothly across
// its joint bends there by no more than the parts turn against each other; one whose hidden edge pokes
// out, or whose edges meet in a step, shows a new corner.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "tools/picture_metrics.h"

namespace art::testing {

struct OutlinePoint {
  double x = 0, y = 0;  // in pixels, from the picture's top-left corner
};
using Outline = std::vector<OutlinePoint>;  // closed: the last point joins the first

// Every closed outline of the picture's opaque part (holes included), traced at alpha one half.
inline std::vector<Outline> outlinesOf(const Raster& r) {
  const int w = r.width, h = r.height;
  auto alpha = [&](int x, int y) -> double {
    return x < 0 || y < 0 || x >= w || y >= h ? 0.0 : r.at(x, y)[3];
  };
  // Cells run between pixel centres, one beyond each side so that every outline closes. A crossing on
  // a cell edge is named by the edge: horizontal edges first, then vertical ones.
  const long cols = w + 2;
  auto hEdge = [&](int x, int y) { return 2 * ((y + 1) * cols + (x + 1)); };
  auto vEdge = [&](int x, int y) { return 2 * ((y + 1) * cols + (x + 1)) + 1; };
  std::map<long, OutlinePoint> where;
  std::map<long, std::vector<long>> links;
  auto cross = [&](long id, double x0, double y0, double a0, double x1, double y1, double a1) {
    if (!where.count(id)) {
      const double t = (0.5 - a0) / (a1 - a0);
      where[id] = {x0 + 0.5 + t * (x1 - x0), y0 + 0.5 + t * (y1 - y0)};
    }
    return id;
  };
  for (int y = -1; y < h; ++y)
    for (int x = -1; x < w; ++x) {
      const double a = alpha(x, y), b = alpha(x + 1, y), c = alpha(x + 1, y + 1), d = alpha(x, y + 1);
      const int kind = (a >= 0.5) | (b >= 0.5) << 1 | (c >= 0.5) << 2 | (d >= 0.5) << 3;
      if (kind == 0 || kind == 15) continue;
      auto top = [&] { return cross(hEdge(x, y), x, y, a, x + 1, y, b); };
      auto right = [&] { return cross(vEdge(x + 1, y), x + 1, y, b, x + 1, y + 1, c); };
      auto bottom = [&] { return cross(hEdge(x, y + 1), x, y + 1, d, x + 1, y + 1, c); };
      auto left = [&] { return cross(vEdge(x, y), x, y, a, x, y + 1, d); };
      auto link = [&](long p, long q) {
        links[p].push_back(q);
        links[q].push_back(p);
      };
      const bool middle = (a + b + c + d) / 4 >= 0.5;
      switch (kind) {
        case 1: case 14: link(left(), top()); break;
        case 2: case 13: link(top(), right()); break;
        case 3: case 12: link(left(), right()); break;
        case 4: case 11: link(right(), bottom()); break;
        case 6: case 9: link(top(), bottom()); break;
        case 7: case 8: link(left(), bottom()); break;
        case 5:  // a and c inside: joined through the middle, or two corners apart
          if (middle) link(left(), bottom()), link(top(), right());
          else link(left(), top()), link(right(), bottom());
          break;
        case 10:
          if (middle) link(left(), top()), link(right(), bottom());
          else link(top(), right()), link(left(), bottom());
          break;
      }
    }
  std::vector<Outline> out;
  std::map<long, bool> done;
  for (const auto& [start, next] : links) {
    if (done[start] || next.size() != 2) continue;
    Outline o;
    long previous = -1, at = start;
    while (!done[at]) {
      done[at] = true;
      o.push_back(where[at]);
      const std::vector<long>& n = links[at];
      const long step = n[0] != previous ? n[0] : n[1];
      previous = at;
      at = step;
    }
    if (o.size() >= 3) out.push_back(std::move(o));
  }
  return out;
}

// The outline with each point the mean of itself and its neighbours within a pixel along it, which
// irons out the tracing's own fraction-of-a-pixel wobble and keeps every corner wider than a pixel.
inline Outline smoothed(const Outline& o) {
  const size_t n = o.size();
  if (n < 3) return o;
  std::vector<double> step(n);
  for (size_t i = 0; i < n; ++i) step[i] = std::hypot(o[(i + 1) % n].x - o[i].x, o[(i + 1) % n].y - o[i].y);
  Outline out(n);
  for (size_t i = 0; i < n; ++i) {
    double sx = o[i].x, sy = o[i].y, count = 1;
    double reach = 0;
    for (size_t k = 1; k < n / 2 && (reach += step[(i + k - 1) % n]) <= 1.0; ++k)
      sx += o[(i + k) % n].x, sy += o[(i + k) % n].y, ++count;
    reach = 0;
    for (size_t k = 1; k < n / 2 && (reach += step[(i + n - k) % n]) <= 1.0; ++k)
      sx += o[(i + n - k) % n].x, sy += o[(i + n - k) % n].y, ++count;
    out[i] = {sx / count, sy / count};
  }
  return out;
}

struct Bend {
  double x = 0, y = 0;  // the point of the outline, in pixels
  double degrees = 0;   // how far the outline turns about it
};

// The bend at every point of every outline, with chords `reach` pixels long along the outline.
// Outlines shorter than four reaches (specks, hairline holes) say nothing about a joint and are left out.
inline std::vector<Bend> bendsAlong(const std::vector<Outline>& outlines, double reach) {
  std::vector<Bend> out;
  for (const Outline& raw : outlines) {
    const Outline o = smoothed(raw);
    const size_t n = o.size();
    std::vector<double> along(n + 1, 0);
    for (size_t i = 0; i < n; ++i) {
      const OutlinePoint &p = o[i], &q = o[(i + 1) % n];
      along[i + 1] = along[i] + std::hypot(q.x - p.x, q.y - p.y);
    }
    const double length = along[n];
    if (length < 4 * reach) continue;
    // The point at arc length s (any real s: the outline is closed).
    auto pointAt = [&](double s) {
      s = std::fmod(s, length);
      if (s < 0) s += length;
      const size_t i = std::min<size_t>(n - 1, std::upper_bound(along.begin(), along.end(), s) - along.begin() - 1);
      const double span = along[i + 1] - along[i], t = span > 0 ? (s - along[i]) / span : 0;
      const OutlinePoint &p = o[i], &q = o[(i + 1) % n];
      return OutlinePoint{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
    };
    for (size_t i = 0; i < n; ++i) {
      const OutlinePoint p = o[i], back = pointAt(along[i] - reach), on = pointAt(along[i] + reach);
      const double in = std::atan2(p.y - back.y, p.x - back.x), leave = std::atan2(on.y - p.y, on.x - p.x);
      double turn = std::fabs(leave - in);
      if (turn > M_PI) turn = 2 * M_PI - turn;
      out.push_back({p.x, p.y, turn * 180 / M_PI});
    }
  }
  return out;
}

// The sharpest corner that `now` has and `before` had not: for each bend of `now` inside `zone`, how
// much more it turns than the sharpest bend of `before` within `slack(x, y)` pixels of it (how far the
// parts may have carried that bit of outline between the two); 0 when nothing is sharper.
template <class Slack>
double sharpestNewBend(const std::vector<Bend>& before, const std::vector<Bend>& now, const Mask& zone, Slack slack,
                       Bend* where = nullptr) {
  double worst = 0;
  for (const Bend& b : now) {
    const int x = static_cast<int>(b.x), y = static_cast<int>(b.y);
    if (x < 0 || y < 0 || x >= zone.width || y >= zone.height || !zone.get(x, y)) continue;
    const double reach = slack(b.x, b.y);
    double had = 0;
    for (const Bend& a : before)
      if (std::fabs(a.x - b.x) <= reach && std::fabs(a.y - b.y) <= reach && std::hypot(a.x - b.x, a.y - b.y) <= reach)
        had = std::max(had, a.degrees);
    if (b.degrees - had > worst) {
      worst = b.degrees - had;
      if (where) *where = b;
    }
  }
  return worst;
}

}  // namespace art::testing
