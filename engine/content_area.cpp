/*
 * Fits the 480 × 320 content into a screen by its tighter axis and picks the picture variant from
 * the resulting scale.
 */
#include "engine/content_area.h"

#include <algorithm>

namespace wl {

ContentArea ContentArea::fit(double screenW, double screenH) {
  ContentArea a;
  a.screenWidth = screenW;
  a.screenHeight = screenH;
  a.scale = std::min(screenW / kContentWidth, screenH / kContentHeight);
  // The negated test also catches NaN, so later divisions by the scale stay defined.
  if (!(a.scale > 0)) a.scale = 1;
  a.offsetX = (screenW - kContentWidth * a.scale) / 2;
  a.offsetY = (screenH - kContentHeight * a.scale) / 2;
  return a;
}

const char* imageSuffixForScale(double scale) {
  if (scale >= 3) return "@4x";
  if (scale >= 1.5) return "@2x";
  return "";
}

const char* ContentArea::imageSuffix() const { return imageSuffixForScale(scale); }

}  // namespace wl
