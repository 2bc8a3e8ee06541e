/*
 * Reads the play options from two sources, command-line arguments and a page's query, into the
 * same PlayOptions. Both walk kOptions for the on/off switches and pass the scan's value through
 * scanIntervalOf, so the bounds are the same for both. They differ on bad input: the command line
 * gets an error in words, the query skips it silently.
 */
#include "shell/play_options.h"

#include <charconv>

#include "shell/app.h"

namespace wl {

namespace {

struct Named {
  const char* name;
  bool PlayOptions::*flag;
  const char* query = nullptr;  // its name in the page's query, when not the same
};

// A row here is enough for both readers to accept a new switch; the help text is separate.
constexpr Named kOptions[] = {
    {"keyboard", &PlayOptions::keyboard},
    {"mute", &PlayOptions::mute},
    {"kiosk", &PlayOptions::kiosk},
    {"tap-to-place", &PlayOptions::tapToPlace, "tap"},
};

constexpr const char* kScan = "--scan";
constexpr const char* kScanQuery = "scan=";

std::string scanBounds() {
  return "a whole number of milliseconds from " + std::to_string(kMinScanMs) + " to " + std::to_string(kMaxScanMs);
}

// `taken` comes back even with an error, so the caller knows how many arguments the bad option
// covered; o is then unchanged.
PlayOptionArg takeScan(const std::string& value, int taken, PlayOptions& o) {
  const std::optional<int> ms = scanIntervalOf(value);
  if (!ms) return {taken, std::string(kScan) + " takes " + scanBounds() + ", not '" + value + "'"};
  o.scanMs = *ms;
  return {taken, ""};
}

}  // namespace

// The scan's bounds are written out by hand here and must follow kMinScanMs and kMaxScanMs.
const char* playOptionsHelp() {
  return "  --keyboard      play with the keys: Tab, the arrows, Space and Return move a\n"
         "                  focus and act on it; Escape stays the back key\n"
         "  --scan MS       play with one switch: the focus moves on by itself every MS\n"
         "                  milliseconds (250 to 60000) and Space acts on it\n"
         "  --mute          start silent; the M key turns the sound on and off again\n"
         "  --kiosk         for classrooms: the back key on the title does nothing, the\n"
         "                  game never asks for a rating and opens no store or web page\n"
         "  --tap-to-place  for children who cannot drag: a tap picks a piece up, a tap\n"
         "                  on the picture puts it down there; dragging works as ever\n";
}

std::optional<int> scanIntervalOf(const std::string& text) {
  // from_chars stops quietly at the first non-digit, so without this test "500ms" would pass as
  // 500.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int ms = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), ms);
  if (r.ec != std::errc() || ms < kMinScanMs || ms > kMaxScanMs) return std::nullopt;
  return ms;
}

PlayOptionArg takePlayOption(const std::string& arg, const char* next, PlayOptions& o) {
  for (const Named& n : kOptions) {
    if (arg == std::string("--") + n.name) {
      o.*n.flag = true;
      return {1, ""};
    }
  }
  if (arg == kScan) {
    if (!next) return {1, std::string(kScan) + " needs " + scanBounds()};
    return takeScan(next, 2, o);
  }
  if (arg.rfind(std::string(kScan) + "=", 0) == 0) return takeScan(arg.substr(std::string(kScan).size() + 1), 1, o);
  return {};
}

bool takePlayOption(const std::string& arg, PlayOptions& o) {
  // A bare "--scan" also returns taken 1, but with an error, so both are tested.
  const PlayOptionArg taken = takePlayOption(arg, nullptr, o);
  return taken.taken == 1 && taken.error.empty();
}

PlayOptions playOptionsFromQuery(const std::string& query) {
  PlayOptions o;
  std::size_t at = !query.empty() && query[0] == '?' ? 1 : 0;
  // With "?mute=1&scan=500" (16 characters) the pairs start at 1 and 8; then end is 16, at becomes
  // 17 and the loop stops.
  while (at <= query.size()) {
    std::size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(at, end - at);
    for (const Named& n : kOptions)
      if (pair == std::string(n.query ? n.query : n.name) + "=1") o.*n.flag = true;
    if (pair.rfind(kScanQuery, 0) == 0) {
      if (const std::optional<int> ms = scanIntervalOf(pair.substr(std::string(kScanQuery).size()))) o.scanMs = *ms;
    }
    at = end + 1;
  }
  return o;
}

}  // namespace wl
