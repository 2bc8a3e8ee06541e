// Options of the desktop loop that come from the command line: "--exit-after-first-frame" ends the
// game right after the first presented frame (the splash), so that start-up can be timed.
#pragma once

#include <string>

namespace wl {

struct LoopOptions {
  bool exitAfterFirstFrame = false;
};

// Takes the argument when it is a loop option; false leaves it to the caller.
bool takeLoopOption(const std::string& arg, LoopOptions& o);

}  // namespace wl
