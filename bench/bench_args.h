// The benchmark programs' command line: a subcommand and "--name value" pairs.
#pragma once

#include <cstdlib>
#include <map>
#include <string>

namespace wl::bench {

struct Args {
  std::string command;
  std::map<std::string, std::string> values;

  [[nodiscard]] int number(const std::string& name, int fallback) const {
    auto it = values.find(name);
    return it == values.end() ? fallback : std::atoi(it->second.c_str());
  }
  [[nodiscard]] std::string text(const std::string& name, const std::string& fallback = "") const {
    auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
  }
};

// Each prints "name: value" lines on stdout and returns the exit status.
int runFrame(const Args& a);
int runDraw(const Args& a);
int runScenes(const Args& a);
int runMemory(const Args& a);
int runBaseline(const Args& a);
int runTour(const Args& a);
int runBareStart(const Args& a);

}  // namespace wl::bench
