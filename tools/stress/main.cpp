// wavelorn-stress: seeded random input through every scene, with the game's rules checked after
// every event and frame. Exit status 0 when nothing crashed and no rule broke, 1 otherwise,
// 2 for a bad command line.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/stress/soak.h"
#include "tools/stress/stress_run.h"

namespace {

const char* kUsage =
    "usage: wavelorn-stress [--seeds N] [--events N] [--seed-base N] [--trace FILE] | --soak FRAMES\n"
    "  runs N seeds (default 100) of N events each (default 10000), seeds from the base (default 1);\n"
    "  --trace writes every event as wavelorn-replay script lines;\n"
    "  --soak plays tour after tour of every scene for FRAMES frames (108000 is an hour)\n";

bool number(const char* text, std::uint64_t& out) {
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (!*text || *end) return false;
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seeds = 100, events = 10000, base = 1, soak = 0;
  std::ofstream trace;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--trace" && i + 1 < argc) {
      trace.open(argv[++i]);
      trace.precision(17);
      if (trace) continue;
    }
    std::uint64_t* into = a == "--seeds"       ? &seeds
                          : a == "--events"    ? &events
                          : a == "--seed-base" ? &base
                          : a == "--soak"      ? &soak
                                               : nullptr;
    if (!into || i + 1 >= argc || !number(argv[++i], *into)) {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (soak > 0) return wl::stress::runSoak(soak, std::cout);
  wl::stress::StressFigures total;
  for (std::uint64_t k = 0; k < seeds; ++k) {
    wl::stress::StressFigures one;
    wl::stress::StressRun run(base + k, one, total.eventsPerScene);
    if (trace.is_open()) run.traceTo(&trace);
    run.run(events);
    total.add(one);
  }
  total.print(std::cout);
  return total.crashes == 0 && total.invariantBreaks == 0 ? 0 : 1;
}
