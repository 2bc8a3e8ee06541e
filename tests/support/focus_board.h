// What the keyboard-focus and scan tests focus: four pictures in a row, and the order of a carried
// piece as a puzzle lists it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace wl::testing {

// Pictures "a" to "d" (a.png … d.png, 60 × 40) in a row at y 100, x 60, 160, 260, 360, labelled
// by their names.
inline std::vector<Image*> fourInARow(Engine& engine, Group* group) {
  std::vector<Image*> items;
  for (const char* name : {"a", "b", "c", "d"}) {
    Image* i = engine.newImage(group, std::string(name) + ".png", 60, 40);
    i->x = 60 + 100 * static_cast<double>(items.size());
    i->y = 100;
    i->label = name;
    items.push_back(i);
  }
  return items;
}

// A touch listener that writes each touch into `log` as "label phase x,y" and holds the touch
// focus from its press to its end, as a piece does.
inline std::function<bool(DisplayObject&, const TouchEvent&)> loggingTouches(Engine& engine,
                                                                             std::vector<std::string>& log) {
  return [&engine, &log](DisplayObject& self, const TouchEvent& e) {
    log.push_back(self.label + " " + phaseName(e.phase) + " " + std::to_string(static_cast<int>(e.x)) + "," +
                  std::to_string(static_cast<int>(e.y)));
    if (e.phase == TouchPhase::Began) engine.setFocus(&self);
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) engine.setFocus(nullptr);
    return true;
  };
}

// The piece (carried, with its home in the tray) and one other target; while the piece is held by
// the touch, the two places it may go instead, at (300, 200) and (400, 250).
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
