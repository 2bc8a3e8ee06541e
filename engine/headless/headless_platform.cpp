#include "engine/headless/headless_platform.h"

#include <cstdlib>
#include <filesystem>

namespace wl {

std::string defaultAssetsDir() {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("WAVELORN_ASSETS"); env && *env) return env;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets",
                                      exe.parent_path().parent_path() / "share" / "wavelorn" / "assets"}) {
      if (fs::is_directory(candidate, ec)) return candidate.string();
    }
  }
#ifdef WAVELORN_BUILD_ASSET_DIR
  return WAVELORN_BUILD_ASSET_DIR;
#else
  return "assets";
#endif
}

}  // namespace wl
