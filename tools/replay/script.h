// Runs a replay script: one command a line, '#' starts a comment.
//
// Numbers a script may give, and why: anything outside these is refused with the line number
// (exit status 2) rather than wrapped round, rounded, or run for hours.
//   frames N        a whole number, 0 to kMaxFramesPerCommand (an hour of play)
//   ms N            a decimal number, 0 to kMaxMsPerCommand (an hour)
//   either, in all  the run's virtual time stays within kMaxRunMs (a day of play: 2,592,000
//                   frames), which the headless game plays in seconds
//   X Y             decimal content coordinates within ±kMaxCoordinate (far off any screen)
//   alert N         a whole number from 1 to the buttons of the dialog that is up (any N up to
//                   kMaxAlertButton when none is)
//   shot SCALE      a decimal number above 0, up to 8
// NaN, infinities, a minus on a count, and numbers with trailing characters are never numbers.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "tools/replay/session.h"

namespace wl {

inline constexpr std::int64_t kMaxFramesPerCommand = 108000;
inline constexpr double kMaxMsPerCommand = 3600000;
inline constexpr double kMaxRunMs = 86400000;
inline constexpr double kMaxCoordinate = 1e6;
inline constexpr std::int64_t kMaxAlertButton = 100;

struct ScriptError {
  int line = 0;
  std::string message;
};

// Exit status: 0 clean, 2 bad script (error filled in), 3 the game raised an error, or a shot
// could not be written (error filled in). A run that ends (end of script or quit) while the
// scene manager's error report is up ends as the game would once it is dismissed: status 3.
int runScript(ReplaySession& session, std::istream& in, std::ostream& out, ScriptError& error);

}  // namespace wl
