// wavelorn-stress: seeded random input through every scene, with the game's rules checked after
// every event and frame. Exit status 0 when nothing crashed and no rule broke, 1 otherwise,
// 2 for a bad command line.
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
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

// Counts beyond these would run for days (about 70,000 events a second here); the soak's cap is
// a day of play. A count is digits only: strtoull would take "-1" as 2^64 - 1.
constexpr std::uint64_t kMaxSeeds = 100000;
constexpr std::uint64_t kMaxEvents = 100000000;
constexpr std::uint64_t kMaxTotalEvents = 1000000000;  // seeds x events, about four hours
constexpr std::uint64_t kMaxSeedBase = 1ULL << 62;
constexpr std::uint64_t kMaxSoakFrames = 2592000;

bool number(const char* text, std::uint64_t max, std::uint64_t& out) {
  if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
  const auto r = std::from_chars(text, text + std::strlen(text), out);
  return r.ec == std::errc() && *r.ptr == '\0' && out <= max;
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
    const std::uint64_t max = a == "--seeds"    ? kMaxSeeds
                              : a == "--events" ? kMaxEvents
                              : a == "--soak"   ? kMaxSoakFrames
                                                : kMaxSeedBase;
    if (!into || i + 1 >= argc || !number(argv[++i], max, *into)) {
      std::cerr << kUsage << "  (at most " << kMaxSeeds << " seeds, " << kMaxEvents << " events a seed and "
                << kMaxTotalEvents << " in all; a soak of at most " << kMaxSoakFrames << " frames)\n";
      return 2;
    }
  }
  if (seeds * events > kMaxTotalEvents) {
    std::cerr << "wavelorn-stress: " << seeds << " seeds of " << events << " events is more than " << kMaxTotalEvents
              << " events in all\n";
    return 2;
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
