// wavelorn-bench: the game's benchmark programs, one subcommand each; bench/run.py runs them all.
#include <cstdio>
#include <exception>
#include <string>

#include "bench/bench_args.h"
#include "engine/sdl/memory_tuning.h"

int main(int argc, char** argv) {
  // As the game does: the figures are of the game's own process set-up.
  wl::tuneMemoryForPictures();
  wl::bench::Args a;
  if (argc > 1) a.command = argv[1];
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name.rfind("--", 0) == 0) a.values[name.substr(2)] = argv[i + 1];
  }
  try {
    if (a.command == "frame") return wl::bench::runFrame(a);
    if (a.command == "draw") return wl::bench::runDraw(a);
    if (a.command == "scenes") return wl::bench::runScenes(a);
    if (a.command == "memory") return wl::bench::runMemory(a);
    if (a.command == "baseline") return wl::bench::runBaseline(a);
    if (a.command == "tour") return wl::bench::runTour(a);
    if (a.command == "bare-start") return wl::bench::runBareStart(a);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wavelorn-bench: %s\n", e.what());
    return 3;
  }
  std::fprintf(stderr,
               "usage: wavelorn-bench frame [--reps N] | draw [--frames N] [--extra N] [--export FILE]\n"
               "       | scenes [--width W --height H] | memory [--tours N] | baseline | tour | bare-start\n");
  return 2;
}
