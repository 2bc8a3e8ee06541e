#include "engine/asset_path.h"

#include <cstdlib>
#include <filesystem>

namespace wl {

namespace fs = std::filesystem;

std::string executableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::string findAssetsDir(const std::string& fallback) {
  if (const char* env = std::getenv("WAVELORN_ASSETS"); env && *env) return env;
  const std::string dir = executableDir();
  if (!dir.empty()) {
    const fs::path exeDir(dir);
    std::error_code ec;
    for (const fs::path& candidate :
         {exeDir / "assets", exeDir.parent_path() / "assets", exeDir.parent_path() / "share" / "wavelorn" / "assets"}) {
      if (fs::is_directory(candidate, ec)) return candidate.string();
    }
  }
  return fallback;
}

}  // namespace wl
