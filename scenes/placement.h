// Where a picture of a scene sits: the part of a layout table's row that every scene's table shares,
// and the one place every scene's full-screen background takes.
#pragma once

#include "engine/display.h"
#include "engine/geometry.h"
#include "engine/scene_area.h"

namespace wl {

struct PicturePlace {
  double width, height;  // at scale 1
  double x, y;           // where the anchor point sits
  double anchorX, anchorY;
};

// A scene's full-screen background, by its top-left corner.
inline constexpr PicturePlace kBackdrop{kSceneWidth, kSceneHeight, kSceneLeft, kSceneTop, 0, 0};

// Anchors the object as the place says and puts its anchor there (its size is given when it is made).
inline void putAt(DisplayObject& o, const PicturePlace& p) {
  o.x = p.x;
  o.y = p.y;
  o.anchorX = p.anchorX;
  o.anchorY = p.anchorY;
}

// The middle of the place, for an object anchored at its own middle.
[[nodiscard]] constexpr Point centreOf(const PicturePlace& p) {
  return {p.x + (0.5 - p.anchorX) * p.width, p.y + (0.5 - p.anchorY) * p.height};
}

}  // namespace wl
