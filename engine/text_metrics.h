// Measures run-time text so that Text objects know their size.
#pragma once

#include <string>

namespace wl {

struct TextSize {
  double width = 0;
  double height = 0;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // language: the interface language code, which picks the font (Arabic, CJK …).
  [[nodiscard]] virtual TextSize measure(const std::string& utf8, double fontSize, const std::string& language) const = 0;
};

// A rough estimate used when no font is available.
class EstimatedTextMetrics : public TextMetrics {
 public:
  [[nodiscard]] TextSize measure(const std::string& utf8, double fontSize, const std::string& language) const override;
};

}  // namespace wl
