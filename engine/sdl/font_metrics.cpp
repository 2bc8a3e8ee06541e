#include "engine/sdl/font_metrics.h"

#include "engine/sdl/font_set.h"
#include "engine/sdl/text_shaper.h"

namespace wl {

namespace {

// Text is measured at one pixel size and scaled, so a size never depends on the window.
constexpr int kMeasurePx = 64;

class FontTextMetrics : public TextMetrics {
 public:
  explicit FontTextMetrics(const std::string& assetsDir) : fonts_(assetsDir, false), shaper_(fonts_) {}

  [[nodiscard]] TextSize measure(const std::string& utf8, double fontSize, const std::string& language) const override {
    const auto s = shaper_.measure(utf8, kMeasurePx, language);
    if (!s) return estimate_.measure(utf8, fontSize, language);
    const double k = fontSize > 0 ? fontSize / kMeasurePx : 0;
    return {s->width * k, s->height * k};
  }

 private:
  // Measuring opens fonts on first use and resizes them, which a const query may do.
  mutable FontSet fonts_;
  mutable TextShaper shaper_;
  EstimatedTextMetrics estimate_;
};

}  // namespace

std::unique_ptr<TextMetrics> makeFontTextMetrics(const std::string& assetsDir) {
  return std::make_unique<FontTextMetrics>(assetsDir);
}

}  // namespace wl
