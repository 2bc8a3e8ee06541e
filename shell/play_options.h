// The grown-ups' play options as they are asked for: "--keyboard", "--mute", "--kiosk",
// "--scan MS" and "--tap-to-place" on the command line of the game and of the replay tool,
// "?keyboard=1", "?mute=1", "?kiosk=1", "?scan=MS" and "?tap=1" in the address of the browser's page.
#pragma once

#include <optional>
#include <string>

namespace wl {

struct PlayOptions;

// The scan's interval as a grown-up may give it: whole milliseconds, from a quarter of a second
// (quicker than a child can press a switch) to a minute.
inline constexpr int kMinScanMs = 250;
inline constexpr int kMaxScanMs = 60000;

// The interval a text gives: digits only, within the bounds; none otherwise.
std::optional<int> scanIntervalOf(const std::string& text);

// What takePlayOption made of the arguments it was offered.
struct PlayOptionArg {
  int taken = 0;      // arguments taken: 0 (not a play option), 1, or 2 (the option and its value)
  std::string error;  // not empty: a play option with its value missing or bad, said in words
};

// Takes arg when it is a play option, with its value for one that has one: "--scan MS" (the value
// is next, null when the command line ends) or "--scan=MS". Nothing is set on an error.
PlayOptionArg takePlayOption(const std::string& arg, const char* next, PlayOptions& o);
// The same with nothing after arg: true when arg was taken whole ("--mute", "--scan=500").
bool takePlayOption(const std::string& arg, PlayOptions& o);

// The options a page's query asks for ("?mute=1&kiosk=1", with or without the "?"): a switch
// counts only with the value 1 and the scan only with an interval it takes; every other name
// and value is left alone.
PlayOptions playOptionsFromQuery(const std::string& query);

// What --help says about them, one option a line (or two), indented as the game's help is.
[[nodiscard]] const char* playOptionsHelp();

}  // namespace wl
