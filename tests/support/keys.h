// Keyboard play in the tests: the option turned on, the label the focus is on, a key tapped (down,
// then up), and the labels the focus lands on as a key is tapped again and again.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "shell/app.h"
#include "tools/replay/session.h"

namespace wl::testing {

inline PlayOptions keyboardPlay() {
  PlayOptions p;
  p.keyboard = true;
  return p;
}

// "none" without a focus.
inline std::string focusedLabel(const Engine& e) {
  const auto f = e.keyboardFocus();
  return f ? f->label : "none";
}

inline void tapKey(ReplaySession& s, const std::string& key) {
  s.key(key, true);
  s.key(key, false);
}

inline std::vector<std::string> walkFocus(ReplaySession& s, int n, const std::string& key = "tab") {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) {
    tapKey(s, key);
    out.push_back(focusedLabel(s.engine()));
  }
  return out;
}

}  // namespace wl::testing
