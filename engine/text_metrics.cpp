/*
 * Estimates text as a single line, counting UTF-8 code points by skipping continuation bytes: "é"
 * is two bytes, one glyph.
 */
#include "engine/text_metrics.h"

#include <cmath>
#include <cstddef>

namespace wl {

TextSize EstimatedTextMetrics::measure(const std::string& utf8, double fontSize, const std::string&) const {
  std::size_t glyphs = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++glyphs;
  return {static_cast<double>(glyphs) * fontSize * 0.55, std::ceil(fontSize * 1.25)};
}

}  // namespace wl
