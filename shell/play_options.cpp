#include "shell/play_options.h"

#include "shell/app.h"

namespace wl {

namespace {

struct Named {
  const char* name;
  bool PlayOptions::*flag;
  const char* query = nullptr;  // its name in the page's query, when not the same
};

constexpr Named kOptions[] = {
    {"keyboard", &PlayOptions::keyboard},
    {"mute", &PlayOptions::mute},
    {"kiosk", &PlayOptions::kiosk},
    {"tap-to-place", &PlayOptions::tapToPlace, "tap"},
};

}  // namespace

const char* const kPlayOptionsHelp =
    "  --keyboard      play with the keys: Tab, the arrows, Space and Return move a\n"
    "                  focus and act on it; Escape stays the back key\n"
    "  --mute          start silent; the M key turns the sound on and off again\n"
    "  --kiosk         for classrooms: the back key on the title does nothing, the\n"
    "                  game never asks for a rating and opens no store or web page\n"
    "  --tap-to-place  for children who cannot drag: a tap picks a piece up, a tap\n"
    "                  on the picture puts it down there; dragging works as ever\n";

bool takePlayOption(const std::string& arg, PlayOptions& o) {
  for (const Named& n : kOptions) {
    if (arg == std::string("--") + n.name) {
      o.*n.flag = true;
      return true;
    }
  }
  return false;
}

PlayOptions playOptionsFromQuery(const std::string& query) {
  PlayOptions o;
  std::size_t at = !query.empty() && query[0] == '?' ? 1 : 0;
  while (at <= query.size()) {
    std::size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(at, end - at);
    for (const Named& n : kOptions)
      if (pair == std::string(n.query ? n.query : n.name) + "=1") o.*n.flag = true;
    at = end + 1;
  }
  return o;
}

}  // namespace wl
