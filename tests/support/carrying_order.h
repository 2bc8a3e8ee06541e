// The focus order of a carried piece, as a puzzle lists it: the piece (carried, with its home in
// the tray) and one other target; while the piece is held by the touch, the two places it may go
// instead, at (300, 200) and (400, 250).
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace wl::testing {

inline std::vector<FocusTarget> carryingOrder(Engine& engine, DisplayObject& piece, DisplayObject& other) {
  std::vector<FocusTarget> out;
  if (engine.focus() == &piece) {
    for (Point p : {Point{300, 200}, Point{400, 250}}) {
      FocusTarget t = focusTargetOf(piece, "place " + std::to_string(static_cast<int>(p.x)));
      t.centre = p;
      out.push_back(t);
    }
    return out;
  }
  out.push_back(focusTargetOf(piece, "piece"));
  out.back().carried = true;
  out.back().home = {20, 30};
  out.push_back(focusTargetOf(other, "b"));
  return out;
}

}  // namespace wl::testing
