// Options of the desktop loop that come from the command line, for timing the game:
// "--exit-after-first-frame" ends it right after the first presented frame (the splash), and
// "--window-size=WxH" opens the window at that many pixels instead of its comfortable size.
#pragma once

#include <string>

namespace wl {

struct LoopOptions {
  bool exitAfterFirstFrame = false;
  int windowWidth = 0, windowHeight = 0;  // 0: the comfortable size for the screen
};

// Takes the argument when it is a loop option; false leaves it to the caller.
bool takeLoopOption(const std::string& arg, LoopOptions& o);

}  // namespace wl
