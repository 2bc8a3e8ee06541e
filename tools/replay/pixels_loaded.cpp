// wavelorn-replay loads its renderer, and SDL with it, from the module beside the program, so the
// program itself needs nothing of SDL to start. Without the module it still runs: text is then
// measured by estimate (sizes differ from the game's) and every shot fails, as it says once.
#include <dlfcn.h>

#include <iostream>

#include "engine/asset_path.h"
#include "tools/replay/pixels.h"

namespace wl {

namespace {

constexpr const char* kModule = "wavelorn-replay-pixels.so";

class NoPixels final : public ReplayPixels {
 public:
  [[nodiscard]] std::unique_ptr<TextMetrics> textMetrics(const std::string&) const override { return nullptr; }
  bool renderShot(Engine&, const std::string&, const std::string&, double) const override { return false; }
};

const ReplayPixels* load() {
  const std::string dir = executableDir();
  const std::string path = (dir.empty() ? std::string(".") : dir) + "/" + kModule;
  // Kept open for the life of the process: the fonts and pictures it opens live that long.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::cerr << "wavelorn-replay: " << dlerror() << "; text is measured by estimate and shots fail\n";
    return nullptr;
  }
  using Entry = const ReplayPixels* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(module, "wavelorn_replay_pixels"));
  if (!entry) {
    std::cerr << "wavelorn-replay: " << path << " has no renderer; text is measured by estimate and shots fail\n";
    return nullptr;
  }
  return entry();
}

}  // namespace

const ReplayPixels& replayPixels() {
  static const NoPixels none;
  static const ReplayPixels* const loaded = load();
  return loaded ? *loaded : none;
}

}  // namespace wl
