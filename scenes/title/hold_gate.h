// What the title's three hold gates share: a control that counts frames while it is held and
// fires on the first frame its count exceeds 100 (the 101st, about 3.4 s). Sliding off the
// control resets the count for good: sliding back dims it again but only a new press counts.
#pragma once

namespace wl::title {

inline constexpr int kHoldFrames = 100;
inline constexpr double kHintFadeMs = 400;
inline constexpr double kPressedAlpha = 0.5;

}  // namespace wl::title
