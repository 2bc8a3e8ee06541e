// The art tables are tab-separated text; this splits one line into its cells.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace art {

inline std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream ss(line);
  std::string cell;
  while (std::getline(ss, cell, '\t')) cells.push_back(cell);
  return cells;
}

}  // namespace art
