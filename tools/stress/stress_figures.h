// What a stress run counts: events by scene, frames, launches, and every crash or broken rule,
// with the first few described so that a failing seed can be replayed and understood.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace wl::stress {

struct StressFigures {
  std::uint64_t seeds = 0;
  std::uint64_t events = 0;
  std::uint64_t frames = 0;
  std::uint64_t launches = 0;
  std::uint64_t sceneVisits = 0;
  std::uint64_t dialogsAnswered = 0;
  std::uint64_t suspensions = 0;
  std::uint64_t allowedOpenings = 0;
  std::uint64_t titleReturnsChecked = 0;
  std::uint64_t puzzlesCompleted = 0;
  std::uint64_t crashes = 0;
  std::uint64_t invariantBreaks = 0;
  std::map<std::string, std::uint64_t> eventsPerScene;
  std::vector<std::string> reports;  // the first few breaks and crashes, with seed and event

  void add(const StressFigures& o);
  void report(std::string what);
  void print(std::ostream& out) const;
};

}  // namespace wl::stress
