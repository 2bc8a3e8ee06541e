// Where the parts of a dialog go on the screen, in pixels: a panel centred on the window with the
// title, the wrapped message and the buttons in their order — side by side when their labels fit,
// else one under the other.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace wl {

struct PixelRect {
  double x = 0, y = 0, w = 0, h = 0;
  [[nodiscard]] bool contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct DialogLine {
  std::string text;
  PixelRect box;  // the line's measured size, centred in the panel
};

struct DialogLayout {
  std::uint64_t alertId = 0;
  double screenWidth = 0, screenHeight = 0, unit = 0;
  PixelRect panel;
  double radius = 0;
  int titlePx = 0, messagePx = 0, buttonPx = 0;
  std::vector<DialogLine> title, message;
  std::vector<PixelRect> buttons;
  std::vector<DialogLine> labels;
  bool stacked = false;
};

// Pixel size of a text at a font size in pixels.
using MeasureText = std::function<TextSize(const std::string& text, int px)>;

// unit: pixels per content unit, which sizes fonts and spacing.
DialogLayout layoutDialog(const Alert& alert, double screenWidth, double screenHeight, double unit,
                          const MeasureText& measure);

// 1-based index of the button under the point; 0 when there is none.
int buttonAt(const DialogLayout& layout, double x, double y);

// Greedy lines no wider than maxWidth: breaks at spaces and line breaks, between CJK characters,
// and inside a word only when the word alone is too wide.
std::vector<std::string> wrapText(const std::string& text, double maxWidth, int px, const MeasureText& measure);

}  // namespace wl
