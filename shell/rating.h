// The rating prompt: a small state file advanced once per launch, asking on the third.
#pragma once

#include <string>

namespace wl {

class App;

inline constexpr const char* kRatingFile = "rating.data";

// Reads the first four characters of a version text as a number; 0 when they form none
// ("10.3.1" → 10.3, "12.4" → 12.4, "9.3.5" → 0).
double versionNumber(const std::string& version);

// Run once per launch, at the splash hand-off.
void runRatingCheck(App& app);

}  // namespace wl
