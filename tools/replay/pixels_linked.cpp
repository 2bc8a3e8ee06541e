// Programs that link SDL anyway (the tests, the stress tool, the benchmarks) render in-process.
#include "tools/replay/pixels.h"
#include "tools/replay/sdl_pixels.h"

namespace wl {

const ReplayPixels& replayPixels() { return sdlPixels(); }

}  // namespace wl
