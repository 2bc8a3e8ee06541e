// Where the game's pictures, sounds and fonts live on this machine.
#pragma once

#include <string>

namespace wl {

// $WAVELORN_ASSETS when set; else the first of <exe dir>/assets, <exe dir>/../assets and
// <exe dir>/../share/wavelorn/assets that exists; else `fallback`.
std::string findAssetsDir(const std::string& fallback);
// The same search from a given program folder ("" skips the folders).
std::string findAssetsDir(const std::string& exeDir, const std::string& fallback);

// The folder of the running program ("" when it cannot be told).
std::string executableDir();

}  // namespace wl
