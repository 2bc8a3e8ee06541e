/*
 * Plain arithmetic on positions and scales: strict comparisons keep both touch squares open, and
 * scale steps are clamped so that they end on their limit.
 */
#include "scenes/puzzle/piece_rules.h"

namespace wl::pieces {

bool insideSnapWindow(Point c, Point w) {
  return w.x - kSnapHalfWidth < c.x && c.x < w.x + kSnapHalfWidth && w.y - kSnapHalfWidth < c.y &&
         c.y < w.y + kSnapHalfWidth;
}

bool withinTapSlop(Point at, Point from) {
  return from.x - kTapSlop < at.x && at.x < from.x + kTapSlop && from.y - kTapSlop < at.y && at.y < from.y + kTapSlop;
}

double grown(double scale) {
  if (scale >= 1) return scale;
  const double s = scale + kGrowStep;
  return s > 1 ? 1 : s;
}

double shrunk(double scale, double step, double returnScale) {
  if (!(scale > returnScale)) return scale;
  const double s = scale - step;
  return s < returnScale ? returnScale : s;
}

// From 40 units right of home, the first frame leaves 25; the next takes 15 and then 1 more,
// because the remaining 10 passes the second test, and the piece finally stops at 1.
Point glided(Point p, Point home) {
  const double hx = home.x, hy = home.y;
  if (p.x - hx > 15) p.x -= 15;
  if (p.x - hx > 1 && p.x - hx <= 15) p.x -= 1;
  if (p.y - hy > 15) p.y -= 15;
  if (p.y - hy > 1 && p.y - hy <= 15) p.y -= 1;
  if (p.x - hx < -15) p.x += 15;
  if (p.x - hx >= -15 && p.x - hx < -1) p.x += 1;
  if (p.y - hy < -15) p.y += 15;
  if (p.y - hy >= -15 && p.y - hy < -1) p.y += 1;
  return p;
}

}  // namespace wl::pieces
