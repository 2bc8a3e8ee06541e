/*
 * Puts the SDL text measurer and shot renderer behind the replay's pixel interface, handed out as
 * one shared object.
 */
#include "tools/replay/sdl_pixels.h"

#include "engine/sdl/font_metrics.h"
#include "engine/sdl/shot.h"

namespace wl {

namespace {

class SdlPixels final : public ReplayPixels {
 public:
  [[nodiscard]] std::unique_ptr<TextMetrics> textMetrics(const std::string& assetsDir) const override {
    return makeFontTextMetrics(assetsDir);
  }
  bool renderShot(Engine& engine, const std::string& assetsDir, const std::string& pngPath,
                  double scale) const override {
    // The qualifier picks the free function; without it the name would find this member and call
    // itself endlessly.
    return wl::renderShot(engine, assetsDir, pngPath, scale);
  }
};

}  // namespace

const ReplayPixels& sdlPixels() {
  static const SdlPixels pixels;
  return pixels;
}

}  // namespace wl

extern "C" __attribute__((visibility("default"))) const wl::ReplayPixels* wavelorn_replay_pixels() {
  return &wl::sdlPixels();
}
