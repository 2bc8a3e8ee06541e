/*
 * Passes findAssetsDir a folder fixed at compile time: the build's macro, or else "assets".
 */
#include "engine/headless/headless_platform.h"

#include "engine/asset_path.h"

namespace wl {

std::string defaultAssetsDir() {
#ifdef WAVELORN_BUILD_ASSET_DIR
  return findAssetsDir(WAVELORN_BUILD_ASSET_DIR);
#else
  return findAssetsDir("assets");
#endif
}

}  // namespace wl
