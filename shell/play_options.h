// The grown-ups' play options as they are asked for: "--keyboard", "--mute", "--kiosk" and
// "--tap-to-place" on the command line of the game and of the replay tool, "?keyboard=1",
// "?mute=1", "?kiosk=1" and "?tap=1" in the address of the browser's page.
#pragma once

#include <string>

namespace wl {

struct PlayOptions;

// Takes the argument when it is a play option; false leaves it to the caller.
bool takePlayOption(const std::string& arg, PlayOptions& o);

// The options a page's query asks for ("?mute=1&kiosk=1", with or without the "?"): a name
// counts only with the value 1; every other name and value is left alone.
PlayOptions playOptionsFromQuery(const std::string& query);

// What --help says about them, one option a line (or two), indented as the game's help is.
extern const char* const kPlayOptionsHelp;

}  // namespace wl
