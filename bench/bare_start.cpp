// The floor of start-up on this machine: a program that does nothing but open an SDL window with
// its renderer at the game's size and present one cleared frame. What the game takes beyond it
// is the game's own start.
#include <cstdio>

#include "bench/bench_args.h"
#include "bench/bench_window.h"

namespace wl::bench {

int runBareStart(const Args&) {
  BenchWindow window(960, 640);
  if (!window.ok()) return 3;
  window.clear();
  SDL_RenderPresent(window.renderer());
  std::fputs("first frame presented\n", stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace wl::bench
