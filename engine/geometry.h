// Small value types shared by the display tree, touch dispatch and drawing.
#pragma once

#include <algorithm>
#include <cmath>

namespace wl {

struct Point {
  double x = 0;
  double y = 0;
};

struct Color {
  double r = 1, g = 1, b = 1, a = 1;
};

// Axis-aligned box in content units: [xMin, yMin] .. [xMax, yMax].
struct Bounds {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool empty = true;

  void add(Point p) {
    if (empty) {
      xMin = xMax = p.x;
      yMin = yMax = p.y;
      empty = false;
      return;
    }
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  void add(const Bounds& b) {
    if (b.empty) return;
    add(Point{b.xMin, b.yMin});
    add(Point{b.xMax, b.yMax});
  }
  [[nodiscard]] bool contains(Point p) const {
    return !empty && p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
  }
  [[nodiscard]] Point centre() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
};

// 2D affine transform: x' = a*x + c*y + e, y' = b*x + d*y + f.
struct Transform {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  [[nodiscard]] Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }

  // this ∘ o: apply o first, then this.
  [[nodiscard]] Transform operator*(const Transform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
  }

  // The transform that undoes this one; the identity when this one flattens the plane (no
  // inverse exists then, and a point is best left where it is).
  [[nodiscard]] Transform inverse() const {
    const double det = a * d - b * c;
    if (det == 0) return {};
    return {d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
  }

  static Transform translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Transform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Degrees, clockwise on screen (y grows downwards).
  static Transform rotate(double degrees) {
    if (degrees == 0) return {};
    const double r = degrees * 3.14159265358979323846 / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
};

}  // namespace wl
