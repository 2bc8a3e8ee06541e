// Small helpers for driving the real game in reliability tests: the launch that reaches a
// settled title, and the centre of one of its objects.
#pragma once

#include <string>

#include "tools/replay/session.h"

namespace wl::testing {

// The title has faded in and its controls are live this long after launch.
inline constexpr double kTitleSettledMs = 5600;

inline DisplayObject* labelled(ReplaySession& s, const std::string& label) {
  for (DisplayObject* o : s.objects())
    if (o->label == label) return o;
  return nullptr;
}

inline Point centre(const DisplayObject& o) {
  const Bounds b = o.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

}  // namespace wl::testing
