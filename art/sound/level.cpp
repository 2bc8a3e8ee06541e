/*
 * Turns 16-bit samples into decibels relative to 32768, giving -200 for empty or silent input,
 * where the logarithm has no finite value.
 */
#include "sound/level.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "sound/wav.h"

namespace sound {

double peakDbfs(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  if (peak == 0) return -200.0;
  return 20.0 * std::log10(peak / 32768.0);
}

double loudnessDbfs(const std::vector<int16_t>& samples) {
  const size_t window = kSampleRate / 10;
  if (samples.empty()) return -200.0;
  double sum = 0, best = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const double v = samples[i] / 32768.0;
    sum += v * v;
    // Dropping the oldest sample keeps the sum to one window.
    if (i >= window) {
      const double old = samples[i - window] / 32768.0;
      sum -= old * old;
    }
    best = std::max(best, sum);
  }
  // A sound under 100 ms is still divided by the full window, so one lasting 50 ms reads about 3
  // dB lower.
  const double mean = best / static_cast<double>(window);
  if (mean <= 0) return -200.0;
  return 10.0 * std::log10(mean);
}

}  // namespace sound
