// Small helpers for driving the real game in reliability tests: the launch that reaches a
// settled title, and the centre of one of its objects.
#pragma once

#include <string>

#include "tools/replay/session.h"

namespace wl::testing {

// The title has faded in and its controls are live this long after launch.
inline constexpr double kTitleSettledMs = 5600;

inline DisplayObject* labelled(ReplaySession& s, const std::string& label) { return s.findLabelled(label); }

inline Point centre(const DisplayObject& o) { return o.contentBounds().centre(); }

}  // namespace wl::testing
