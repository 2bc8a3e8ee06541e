// Text measurement with the bundled fonts (SDL2_ttf with HarfBuzz); needs no window.
#pragma once

#include <memory>
#include <string>

#include "engine/text_metrics.h"

namespace wl {

// Falls back to an estimate for a language whose font is missing.
std::unique_ptr<TextMetrics> makeFontTextMetrics(const std::string& assetsDir);

}  // namespace wl
