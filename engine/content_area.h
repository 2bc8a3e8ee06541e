// The content area: the logical 480 × 320 the game draws in, scaled uniformly to the window and
// centred, and the picture variant ("@2x", "@4x") that scale picks.
#pragma once

namespace wl {

constexpr double kContentWidth = 480;
constexpr double kContentHeight = 320;

// How the content area sits in the window (physical pixels).
struct ContentArea {
  double screenWidth = 960, screenHeight = 640;  // pixels
  double scale = 2;                              // pixels per content unit
  double offsetX = 0, offsetY = 0;               // pixels from the window's corner to content (0,0)

  static ContentArea fit(double screenW, double screenH);
  // Content x of the screen's left edge (negative with side bars showing).
  [[nodiscard]] double screenOriginX() const { return -offsetX / scale; }
  [[nodiscard]] double screenOriginY() const { return -offsetY / scale; }
  // "" , "@2x" or "@4x" for this scale.
  [[nodiscard]] const char* imageSuffix() const;
};
const char* imageSuffixForScale(double scale);

}  // namespace wl
