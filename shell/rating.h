// The rating prompt: a small state file advanced once per launch, asking on the third.
#pragma once

#include <optional>
#include <string>

namespace wl {

class App;

inline constexpr const char* kRatingFile = "rating.data";

// The whole content of the state file, when it is a regular file that can be read (never waits
// on a pipe or a device put in its place). At most a few bytes are read: no state is longer.
std::optional<std::string> readRatingState(const std::string& path);

// Replaces the whole content of the state file: written to "<path>.tmp", created afresh (a link
// or anything else found under that name is removed, never written through), synced, renamed
// over the file and the folder synced, so that a crash or a power cut leaves the old state or
// the new one. Copies of the game sharing a folder take turns on the temporary. False when the
// folder refused it; the file is then as it was.
bool writeRatingState(const std::string& path, const std::string& state);

// Reads the first four characters of a version text as a number; 0 when they form none
// ("10.3.1" → 10.3, "12.4" → 12.4, "9.3.5" → 0).
double versionNumber(const std::string& version);

// Run once per launch, at the splash hand-off.
void runRatingCheck(App& app);

}  // namespace wl
