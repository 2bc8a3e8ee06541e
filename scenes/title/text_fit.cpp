#include "scenes/title/text_fit.h"

#include <algorithm>

#include "engine/engine.h"

namespace wl::title {

namespace {

// The largest scale at which `extent` units on one side of the anchor stay within `room`.
double limit(double room, double extent) { return extent > 0 ? std::max(0.0, room) / extent : 1.0; }

}  // namespace

void fitInsideContent(Text& t) {
  // Texts of the title are neither turned nor nested in moved groups, so the box is the text's
  // own size about its anchor point.
  double s = 1;
  s = std::min(s, limit(t.x, t.anchorX * t.width));
  s = std::min(s, limit(kContentWidth - t.x, (1 - t.anchorX) * t.width));
  s = std::min(s, limit(t.y, t.anchorY * t.height));
  s = std::min(s, limit(kContentHeight - t.y, (1 - t.anchorY) * t.height));
  t.setScale(s);
}

}  // namespace wl::title
