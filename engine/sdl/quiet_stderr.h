// Keeps the chatter of system libraries off the console. The game prints nothing while it runs:
// DiscardedDiagnostics, from the start of play to its end, sends the process's standard error to
// /dev/null at the descriptor, so that every library (libpng's warnings, the graphics and sound
// drivers) and every program it starts (the desktop's URL opener) writes there too. QuietStderr
// does the same for one scope, around a device being opened, in code that runs without the former
// (the replay tool, the tests).
#pragma once

#include <string>

namespace wl {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// Standard error (descriptor 2) leads to /dev/null while this lives, for the process and for every
// child it starts; standard output is left as it is (the command line's own answers go there).
// The console's standard error is kept aside for the one thing the game still says there: why it
// could not start.
class DiscardedDiagnostics {
 public:
  DiscardedDiagnostics();
  // Standard error is the console's again.
  ~DiscardedDiagnostics();
  DiscardedDiagnostics(const DiscardedDiagnostics&) = delete;
  DiscardedDiagnostics& operator=(const DiscardedDiagnostics&) = delete;

  // Writes the text to the console's standard error, past the discarding.
  void tellConsole(const std::string& text) const;

 private:
  int console_ = -1;
};

}  // namespace wl
