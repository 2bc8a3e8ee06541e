// wavelorn-replay: runs the whole game headless from a script and prints its state as JSON.
#include <cmath>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/folder_lock.h"
#include "shell/play_options.h"
#include "tools/replay/script.h"

namespace {

const char* kUsage =
    "usage: wavelorn-replay [--storefront google|apple|amazon|nook|samsung|windows|other]\n"
    "                       [--locale ID] [--platform android|ios|desktop] [--platform-version TEXT]\n"
    "                       [--data-dir DIR] [--clock SECONDS] [--scene NAME]\n"
    "                       [--keyboard] [--scan MS] [--mute] [--kiosk] [--tap-to-place]\n"
    "                       [SCRIPT|-]\n";
const char* kPlayHeading = "\nThe play options, as in the game (each off unless given):\n";

// Fills o and script as it goes and stops at the first argument it cannot take, so after a false
// both may be half filled; main then prints the usage and returns 2.
bool parseArgs(int argc, char** argv, wl::SessionOptions& o, std::string& script) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the argument after the option as its value, whatever it looks like, and moves i onto
    // it so the loop does not read it again. It fails when the option is the last argument.
    auto next = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "--storefront") {
      if (!next(o.storefront) || !wl::parseStorefront(o.storefront)) return false;
    } else if (a == "--locale") {
      if (!next(o.locale)) return false;
    } else if (a == "--platform") {
      if (!next(o.platform) || (o.platform != "android" && o.platform != "ios" && o.platform != "desktop"))
        return false;
    } else if (a == "--platform-version") {
      if (!next(o.platformVersion)) return false;
    } else if (a == "--data-dir") {
      if (!next(o.dataDir) || o.dataDir.empty()) return false;
    } else if (a == "--clock") {
      std::string v;
      if (!next(v)) return false;
      char* end = nullptr;
      o.clockSeconds = std::strtod(v.c_str(), &end);
      // An empty value needs its own test: strtod would stop at its start, which is also its end.
      // "12x" is refused because strtod stops at the x, and "inf" because it is read whole but is
      // not finite.
      if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(o.clockSeconds)) return false;
    } else if (a == "--scene") {
      if (!next(o.scene) || o.scene.empty()) return false;
    } else if (const wl::PlayOptionArg p = wl::takePlayOption(a, i + 1 < argc ? argv[i + 1] : nullptr, o.play);
               p.taken > 0) {
      if (!p.error.empty()) {
        std::cerr << "wavelorn-replay: " << p.error << "\n";
        return false;
      }
      // The count includes the option itself and the loop adds one more: with 2 taken at i = 3, i
      // becomes 4 here and 5 for the next round.
      i += p.taken - 1;
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage << kPlayHeading << wl::playOptionsHelp();
      // Leaves at once with status 0, so arguments after the help option are not looked at.
      std::exit(0);
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      // A lone "-" is let through to the branch below as the script's name, which main reads as
      // standard input.
      return false;
    } else {
      if (!script.empty()) return false;
      script = a;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  wl::SessionOptions options;
  std::string scriptPath;
  if (!parseArgs(argc, argv, options, scriptPath)) {
    std::cerr << kUsage;
    return 2;
  }
  std::ifstream file;
  std::istream* in = &std::cin;
  if (!scriptPath.empty() && scriptPath != "-") {
    file.open(scriptPath);
    if (!file) {
      std::cerr << "wavelorn-replay: cannot read " << scriptPath << "\n";
      return 2;
    }
    in = &file;
  }
  // Replays may share a folder with each other, never with the game playing on it.
  wl::FolderLock folderLock;
  // Without a data folder no lock is asked for. The lock is declared outside the try block, so it
  // outlives the session, which is destroyed first.
  if (!options.dataDir.empty()) {
    folderLock = wl::FolderLock(options.dataDir, wl::FolderLock::Mode::Shared);
    if (folderLock.inUse()) {
      std::cerr << "wavelorn-replay: the game is open with the data folder " << options.dataDir << "; close it first\n";
      return 3;
    }
  }
  try {
    wl::ReplaySession session(options);
    wl::ScriptError error;
    const int status = wl::runScript(session, *in, std::cout, error);
    // The two failures are worded differently: for 2 the message lacks the program's name and the
    // line, added here, while for 3 it is printed just as runScript left it.
    if (status == 2) std::cerr << "wavelorn-replay: line " << error.line << ": " << error.message << "\n";
    if (status == 3) std::cerr << error.message << "\n";
    return status;
  } catch (const std::exception& ex) {
    std::cerr << ex.what() << "\n";
    return 3;
  }
}
