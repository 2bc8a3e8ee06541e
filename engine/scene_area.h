// The area a scene's full-screen backgrounds cover, around the 480 × 320 content area.
#pragma once

namespace wl {

// 693 × 360 content units from (−106.5, −20): a window wider or taller than the content area shows
// the backgrounds' edges in its bands, and nothing of a scene outside them.
inline constexpr double kSceneLeft = -106.5, kSceneTop = -20, kSceneWidth = 693, kSceneHeight = 360;

}  // namespace wl
