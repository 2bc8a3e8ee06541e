#include "engine/sdl/loop_options.h"

namespace wl {

bool takeLoopOption(const std::string& arg, LoopOptions& o) {
  if (arg == "--exit-after-first-frame") {
    o.exitAfterFirstFrame = true;
    return true;
  }
  return false;
}

}  // namespace wl
