// Medians and percentiles of timing samples.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

namespace wl::bench {

// The sample below which this fraction of the samples lies (0.5: the median).
inline double percentile(std::vector<double> v, double fraction) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(std::lround(fraction * static_cast<double>(v.size() - 1)));
  return v[std::min(i, v.size() - 1)];
}

inline double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace wl::bench
