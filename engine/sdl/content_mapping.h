// Content units to window pixels and back, through the letterboxed content area.
#pragma once

#include "engine/engine.h"

namespace wl {

[[nodiscard]] inline Point toPixels(const ContentArea& a, Point content) {
  return {a.offsetX + content.x * a.scale, a.offsetY + content.y * a.scale};
}

[[nodiscard]] inline Point toContent(const ContentArea& a, Point pixel) {
  return {(pixel.x - a.offsetX) / a.scale, (pixel.y - a.offsetY) / a.scale};
}

// The area of a shot: the content area alone, `scale` pixels per unit, content (0,0) in the corner.
[[nodiscard]] inline ContentArea shotArea(double scale) {
  ContentArea a;
  a.scale = scale;
  a.screenWidth = kContentWidth * scale;
  a.screenHeight = kContentHeight * scale;
  a.offsetX = a.offsetY = 0;
  return a;
}

}  // namespace wl
