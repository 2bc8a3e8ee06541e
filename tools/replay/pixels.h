// What the replay asks of a renderer: text measured with the game's own fonts (the sizes of Text
// objects in every dump) and the pictures of `shot`. The session and wavelorn-replay link no SDL:
// the tests, the stress tool and the benchmarks link the SDL renderer in (pixels_linked.cpp),
// and wavelorn-replay loads it as it starts from a module beside the program (pixels_loaded.cpp).
#pragma once

#include <memory>
#include <string>

#include "engine/text_metrics.h"

namespace wl {

class Engine;

class ReplayPixels {
 public:
  virtual ~ReplayPixels() = default;
  // Null when there is nothing to measure with: the session then measures by estimate.
  [[nodiscard]] virtual std::unique_ptr<TextMetrics> textMetrics(const std::string& assetsDir) const = 0;
  // The content area at `scale` as a PNG at `pngPath`; false when it could not be rendered.
  virtual bool renderShot(Engine& engine, const std::string& assetsDir, const std::string& pngPath,
                          double scale) const = 0;
};

// The renderer of this program, chosen by what it links.
const ReplayPixels& replayPixels();

}  // namespace wl
