// The replay's renderer on SDL: SDL2_ttf measures, SDL's software renderer draws the shots.
#pragma once

#include "tools/replay/pixels.h"

namespace wl {

const ReplayPixels& sdlPixels();

}  // namespace wl

// The entry point of the module that wavelorn-replay loads (C linkage, so dlsym finds it by name).
extern "C" const wl::ReplayPixels* wavelorn_replay_pixels();
