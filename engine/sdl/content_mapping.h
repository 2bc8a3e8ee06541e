// Content units to window pixels and back, through the letterboxed content area.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene_area.h"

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

// What a scene's full-screen backgrounds cover is engine/scene_area.h's: nothing of a scene shows
// outside it, so a window wider or taller than that keeps black bands.

struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// The scene's area in whole window pixels (a pixel it only partly covers included), inside the
// window.
[[nodiscard]] inline PixelBox sceneClip(const ContentArea& a) {
  const Point tl = toPixels(a, {kSceneLeft, kSceneTop});
  const Point br = toPixels(a, {kSceneLeft + kSceneWidth, kSceneTop + kSceneHeight});
  const double x0 = std::max(0.0, std::floor(tl.x + 1e-6)), y0 = std::max(0.0, std::floor(tl.y + 1e-6));
  const double x1 = std::min(std::ceil(a.screenWidth), std::ceil(br.x - 1e-6));
  const double y1 = std::min(std::ceil(a.screenHeight), std::ceil(br.y - 1e-6));
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::max(0.0, x1 - x0)),
          static_cast<int>(std::max(0.0, y1 - y0))};
}

}  // namespace wl
