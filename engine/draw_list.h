// The frame as a flat list of things to draw, bottom to top, in content units. The backends
// turn it into pixels; the benchmarks export it.
#pragma once

#include <string>
#include <vector>

#include "engine/display.h"

namespace wl {

struct DrawItem {
  ObjectKind kind = ObjectKind::Image;  // Image / Particle: a picture; Rect: a filled quad; Text
  std::string file;                     // picture file name as requested (no "@2x")
  std::string text;                     // Text only
  double fontSize = 0;                  // Text only
  Point corners[4];                     // top-left, top-right, bottom-right, bottom-left (content units)
  Color color{1, 1, 1, 1};              // tint (pictures), fill (rects), colour (text); alpha = drawn alpha
  BlendMode blend = BlendMode::Normal;
  double width = 0, height = 0;         // logical size
  const DisplayObject* source = nullptr;
};

// Everything visible with a drawn alpha above 0, in draw order.
std::vector<DrawItem> collectDrawList(const Group& root);

}  // namespace wl
