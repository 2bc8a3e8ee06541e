/*
 * Reads a replay script line by line and drives a session with it, writing each dump to the output
 * stream. A line is cut at its comment, split into words and matched on the first one, and its
 * arguments are checked before the session is called. The run stops at the first line that fails,
 * with its number and a message left in the error. Limits on a single command and on the whole run
 * keep a script from running on without end.
 */
#include "tools/replay/script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <vector>

namespace wl {

namespace {

// A decimal number as strtod reads it in the "C" locale, finite, with nothing after it.
bool toNumber(const std::string& s, double& out) {
  // Without this an empty string would pass as a number, since strtod stops at its start and that
  // is also its end.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// Digits, after an optional "+": no minus, no spaces, no fraction; false when it does not fit.
bool toCount(const std::string& s, std::int64_t& out) {
  // from_chars takes no plus sign, so one is stepped over: "+5" gives 5. A "+" alone leaves
  // nothing to read, and "+-5" is caught by the test for a minus.
  const char* first = s.data() + (!s.empty() && s[0] == '+' ? 1 : 0);
  const char* last = s.data() + s.size();
  if (first == last || *first == '-') return false;
  // A number too large for 64 bits sets ec, and "12a" stops short of the end; both are refused.
  const auto r = std::from_chars(first, last, out);
  return r.ec == std::errc() && r.ptr == last;
}

std::string whole(std::int64_t n) { return std::to_string(n); }

}  // namespace

// Returns 0 when the script ran to its end or to quit, 2 for a line that is not a valid command,
// and 3 when a valid one failed or an error report was still open at the end. The error is filled
// in only for 2 and 3.
int runScript(ReplaySession& session, std::istream& in, std::ostream& out, ScriptError& error) {
  std::string raw;
  int lineNo = 0;
  auto bad = [&](const std::string& msg) {
    error.line = lineNo;
    error.message = msg;
    return 2;
  };
  // The scene manager's error report raises its error once dismissed; a run ending under it
  // ends with that error.
  auto finish = [&] {
    if (const std::string* report = session.openErrorReport()) {
      error.line = lineNo;
      error.message = *report;
      return 3;
    }
    return 0;
  };
  // At 30 frames a second, a day of 86400000 ms is 2592000 frames. Multiplying before dividing
  // keeps the part of a second that whole seconds would drop.
  const std::int64_t maxRunFrames = static_cast<std::int64_t>(kMaxRunMs) * 30 / 1000;
  while (std::getline(in, raw)) {
    ++lineNo;
    // A # starts a comment even inside a word, so no argument can contain one.
    if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    // Blank and comment lines do nothing but are already counted, so line numbers in errors match
    // the script.
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    try {
      if (cmd == "frames" || cmd == "ms") {
        if (w.size() != 2) return bad(cmd + " takes one number");
        Engine& e = session.engine();
        if (cmd == "frames") {
          std::int64_t n = 0;
          if (!toCount(w[1], n) || n > kMaxFramesPerCommand)
            return bad("frames takes a whole number from 0 to " + whole(kMaxFramesPerCommand) + " (an hour)");
          // Compares with the frames still left, so a run may end exactly on the limit: with 10
          // left, 10 passes and 11 is refused.
          if (n > maxRunFrames - e.frameCount())
            return bad("frames " + w[1] + " would take the run past " + whole(maxRunFrames) + " frames (a day)");
          session.frames(static_cast<int>(n));
        } else {
          double n = 0;
          if (!toNumber(w[1], n) || n < 0 || n > kMaxMsPerCommand)
            return bad("ms takes a number of milliseconds from 0 to " + whole(static_cast<std::int64_t>(kMaxMsPerCommand)) +
                       " (an hour)");
          if (e.now() + n > kMaxRunMs)
            return bad("ms " + w[1] + " would take the run past " + whole(static_cast<std::int64_t>(kMaxRunMs)) +
                       " ms (a day)");
          session.ms(n);
        }
      } else if (cmd == "press" || cmd == "move" || cmd == "release" || cmd == "cancel") {
        double x = 0, y = 0;
        if (w.size() != 3 || !toNumber(w[1], x) || !toNumber(w[2], y)) return bad(cmd + " takes X Y");
        if (std::abs(x) > kMaxCoordinate || std::abs(y) > kMaxCoordinate)
          return bad(cmd + " takes X Y from -" + whole(static_cast<std::int64_t>(kMaxCoordinate)) + " to " +
                     whole(static_cast<std::int64_t>(kMaxCoordinate)));
        if (cmd == "press") session.press(x, y);
        else if (cmd == "move") session.move(x, y);
        else if (cmd == "release") session.release(x, y);
        else session.cancel(x, y);
      } else if (cmd == "key") {
        if (w.size() < 2 || w.size() > 3) return bad("key takes NAME [down|up]");
        if (w.size() == 3 && w[2] != "down" && w[2] != "up") return bad("key phase is down or up");
        // Without a phase the key goes down and straight up again; with one, only that half is
        // sent, so a script can run frames while the key is held.
        if (w.size() == 2 || w[2] == "down") session.key(w[1], true);
        if (w.size() == 2 || w[2] == "up") session.key(w[1], false);
      } else if (cmd == "alert") {
        if (w.size() != 2) return bad("alert takes N or close");
        std::int64_t n = 0;
        // For close, n stays 0, which cannot be mistaken for a button because those count from 1.
        if (w[1] != "close") {
          if (!toCount(w[1], n) || n < 1 || n > kMaxAlertButton)
            return bad("alert takes a button number from 1, or close");
          const auto& alerts = session.engine().alerts();
          // The number is checked against the last alert in the list. With no alert open there is
          // nothing to compare, and the call goes on to the session.
          if (!alerts.empty() && n > static_cast<std::int64_t>(alerts.back().buttons.size()))
            return bad("alert " + w[1] + ": the dialog has " + whole(static_cast<std::int64_t>(alerts.back().buttons.size())) +
                       " button(s)");
        }
        session.alert(static_cast<int>(n));
      } else if (cmd == "foreground" && w.size() == 1) {
        session.foreground();
      } else if (cmd == "background" && w.size() == 1) {
        session.background();
      } else if (cmd == "dump" && w.size() == 1) {
        out << session.dump() << '\n';
        // Flushed each time, so a program reading the output has this state before the next
        // command runs.
        out.flush();
      } else if (cmd == "shot") {
        double scale = 1;
        // The scale stays 1 unless a third word is given, which toNumber stores here while the
        // condition is tested; 8 is allowed, 0 is not.
        if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && (!toNumber(w[2], scale) || scale <= 0 || scale > 8)))
          return bad("shot takes FILE [SCALE]");
        std::string why;
        if (!session.shot(w[1], scale, &why)) {
          error.line = lineNo;
          // Carries the program's name and the line itself, because main prints the message of a
          // status 3 unchanged.
          error.message = "wavelorn-replay: line " + std::to_string(lineNo) + ": shot " + w[1] + " not written: " + why;
          return 3;
        }
      } else if (cmd == "quit" && w.size() == 1) {
        return finish();
      } else {
        // Also reached by a known command with words too many, such as "dump now", where the size
        // is part of the match.
        return bad("unknown command: " + raw);
      }
    } catch (const std::exception& ex) {
      // Whatever a session call throws ends the run here, so the commands after it are not carried
      // out.
      error.line = lineNo;
      error.message = ex.what();
      return 3;
    }
  }
  return finish();
}

}  // namespace wl
