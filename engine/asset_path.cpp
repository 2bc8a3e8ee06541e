/*
 * Finds the assets folder by trying the environment, then folders around the running program, then
 * the caller's fallback; only the folders around the program are checked for existence.
 */
#include "engine/asset_path.h"

#include <cstdlib>
#include <filesystem>

namespace wl {

namespace fs = std::filesystem;

std::string executableDir() {
  std::error_code ec;
  // Passing ec turns a failed read into an empty folder name, which makes the search skip its
  // candidates, instead of an exception.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::string findAssetsDir(const std::string& fallback) { return findAssetsDir(executableDir(), fallback); }

std::string findAssetsDir(const std::string& dir, const std::string& fallback) {
  // A variable set to nothing counts as unset.
  if (const char* env = std::getenv("WAVELORN_ASSETS"); env && *env) return env;
  if (!dir.empty()) {
    fs::path exeDir = fs::path(dir).lexically_normal();
    // "/opt/game/bin/" names the same folder as "/opt/game/bin"; its parent is what matters.
    if (!exeDir.has_filename() && exeDir.has_parent_path()) exeDir = exeDir.parent_path();
    std::error_code ec;
    for (const fs::path& candidate :
         {exeDir / "assets", exeDir.parent_path() / "assets", exeDir.parent_path() / "share" / "wavelorn" / "assets"}) {
      if (fs::is_directory(candidate, ec)) return candidate.string();
    }
  }
  return fallback;
}

}  // namespace wl
