// Runs a replay script: one command a line, '#' starts a comment.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "tools/replay/session.h"

namespace wl {

struct ScriptError {
  int line = 0;
  std::string message;
};

// Exit status: 0 clean, 2 bad script (error filled in), 3 the game raised an error (error filled in).
int runScript(ReplaySession& session, std::istream& in, std::ostream& out, ScriptError& error);

}  // namespace wl
