#include "engine/sdl/font_metrics.h"

#include <optional>
#include <unordered_map>

#include "engine/sdl/font_set.h"
#include "engine/sdl/text_shaper.h"

namespace wl {

namespace {

// Text is measured at one pixel size and scaled, so a size never depends on the window.
constexpr int kMeasurePx = 64;
// Sizes kept of texts measured before; a scene that is built again (the title after each puzzle)
// shapes none of its labels again, and a scene's build shapes each distinct label once. More
// distinct texts than this start the memory afresh.
constexpr std::size_t kRememberedTexts = 1024;

class FontTextMetrics : public TextMetrics {
 public:
  explicit FontTextMetrics(const std::string& assetsDir) : fonts_(assetsDir, false), shaper_(fonts_) {}

  [[nodiscard]] TextSize measure(const std::string& utf8, double fontSize, const std::string& language) const override {
    const std::optional<TextSize> s = shaped(utf8, language);
    if (!s) return estimate_.measure(utf8, fontSize, language);
    const double k = fontSize > 0 ? fontSize / kMeasurePx : 0;
    return {s->width * k, s->height * k};
  }

 private:
  // The text's size at kMeasurePx, shaped on its first measurement; nothing when no font can
  // draw the language. The fonts keep a face found missing missing, so a size once measured is
  // the size for as long as they live.
  std::optional<TextSize> shaped(const std::string& utf8, const std::string& language) const {
    std::string key = language;
    key.push_back('\0');
    key += utf8;
    if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    const std::optional<TextSize> s = shaper_.measure(utf8, kMeasurePx, language);
    if (!s) return s;
    if (sizes_.size() >= kRememberedTexts) sizes_.clear();
    sizes_.emplace(std::move(key), *s);
    return s;
  }

  // Measuring opens fonts on first use and resizes them, which a const query may do.
  mutable FontSet fonts_;
  mutable TextShaper shaper_;
  EstimatedTextMetrics estimate_;
  mutable std::unordered_map<std::string, TextSize> sizes_;  // by language, NUL, text
};

}  // namespace

std::unique_ptr<TextMetrics> makeFontTextMetrics(const std::string& assetsDir) {
  return std::make_unique<FontTextMetrics>(assetsDir);
}

}  // namespace wl
