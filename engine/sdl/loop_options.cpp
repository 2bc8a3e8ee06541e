#include "engine/sdl/loop_options.h"

#include <cctype>

namespace wl {

namespace {

constexpr const char* kWindowSize = "--window-size=";
// The smallest window the game allows, and more than any screen has.
constexpr int kMinWidth = 240, kMinHeight = 160, kMaxSide = 16384;

// Whole decimal digits only: "960" but not "+960", "9e2" or "".
bool parseSide(const std::string& text, int& out) {
  if (text.empty() || text.size() > 5) return false;
  int v = 0;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace

bool takeLoopOption(const std::string& arg, LoopOptions& o) {
  if (arg == "--exit-after-first-frame") {
    o.exitAfterFirstFrame = true;
    return true;
  }
  if (arg.rfind(kWindowSize, 0) == 0) {
    const std::string size = arg.substr(std::char_traits<char>::length(kWindowSize));
    const std::size_t x = size.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !parseSide(size.substr(0, x), w) || !parseSide(size.substr(x + 1), h)) return false;
    if (w < kMinWidth || h < kMinHeight || w > kMaxSide || h > kMaxSide) return false;
    o.windowWidth = w;
    o.windowHeight = h;
    return true;
  }
  return false;
}

}  // namespace wl
