#include "tools/replay/script.h"

#include <cstdlib>
#include <exception>
#include <sstream>
#include <vector>

namespace wl {

namespace {

bool toNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

bool toCount(const std::string& s, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return end == s.c_str() + s.size() && out >= 0;
}

}  // namespace

int runScript(ReplaySession& session, std::istream& in, std::ostream& out, ScriptError& error) {
  std::string raw;
  int lineNo = 0;
  auto bad = [&](const std::string& msg) {
    error.line = lineNo;
    error.message = msg;
    return 2;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    try {
      if (cmd == "frames" || cmd == "ms") {
        if (w.size() != 2) return bad(cmd + " takes one number");
        if (cmd == "frames") {
          long n = 0;
          if (!toCount(w[1], n)) return bad("frames takes a whole number");
          session.frames(static_cast<int>(n));
        } else {
          double n = 0;
          if (!toNumber(w[1], n) || n < 0) return bad("ms takes a number of milliseconds");
          session.ms(n);
        }
      } else if (cmd == "press" || cmd == "move" || cmd == "release" || cmd == "cancel") {
        double x = 0, y = 0;
        if (w.size() != 3 || !toNumber(w[1], x) || !toNumber(w[2], y)) return bad(cmd + " takes X Y");
        if (cmd == "press") session.press(x, y);
        else if (cmd == "move") session.move(x, y);
        else if (cmd == "release") session.release(x, y);
        else session.cancel(x, y);
      } else if (cmd == "key") {
        if (w.size() < 2 || w.size() > 3) return bad("key takes NAME [down|up]");
        if (w.size() == 3 && w[2] != "down" && w[2] != "up") return bad("key phase is down or up");
        if (w.size() == 2 || w[2] == "down") session.key(w[1], true);
        if (w.size() == 2 || w[2] == "up") session.key(w[1], false);
      } else if (cmd == "alert") {
        if (w.size() != 2) return bad("alert takes N or close");
        long n = 0;
        if (w[1] == "close") n = 0;
        else if (!toCount(w[1], n) || n < 1) return bad("alert takes a button number from 1, or close");
        session.alert(static_cast<int>(n));
      } else if (cmd == "foreground" && w.size() == 1) {
        session.foreground();
      } else if (cmd == "background" && w.size() == 1) {
        session.background();
      } else if (cmd == "dump" && w.size() == 1) {
        out << session.dump() << '\n';
        out.flush();
      } else if (cmd == "shot") {
        double scale = 1;
        if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && (!toNumber(w[2], scale) || scale <= 0 || scale > 8)))
          return bad("shot takes FILE [SCALE]");
        if (!session.shot(w[1], scale)) return bad("shot could not write " + w[1]);
      } else if (cmd == "quit" && w.size() == 1) {
        return 0;
      } else {
        return bad("unknown command: " + raw);
      }
    } catch (const std::exception& ex) {
      error.line = lineNo;
      error.message = ex.what();
      return 3;
    }
  }
  return 0;
}

}  // namespace wl
