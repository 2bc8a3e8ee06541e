// Replay scripts of arbitrary bytes, run on a whole game: a bad line is reported with its
// number, a game error is reported as such, and nothing else happens. Lines that would write
// pictures or run for minutes of virtual time are left out, so that every input stays quick.
#include <cstdlib>
#include <sstream>

#include "tools/replay/script.h"

namespace {

bool tooLong(const std::string& line) {
  std::istringstream words(line);
  std::string cmd, n;
  words >> cmd >> n;
  if (cmd == "shot") return true;
  if (cmd != "ms" && cmd != "frames") return false;
  const double v = std::strtod(n.c_str(), nullptr);
  return !(v <= (cmd == "ms" ? 20000 : 600));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string kept;
  int lines = 0;
  for (std::string line; std::getline(in, line) && lines < 200; ++lines) kept += tooLong(line) ? "\n" : line + "\n";
  static wl::ReplaySession* session = new wl::ReplaySession();
  session->relaunch();
  std::istringstream script(kept);
  std::ostringstream out;
  wl::ScriptError error;
  const int status = wl::runScript(*session, script, out, error);
  if (status != 0 && status != 2 && status != 3) std::abort();
  if (status == 2 && (error.line < 1 || error.message.empty())) std::abort();
  return 0;
}
