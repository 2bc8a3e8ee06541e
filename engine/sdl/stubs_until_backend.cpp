// Temporary: replaced by the SDL backend.
#include "engine/engine.h"
#include "engine/sdl/font_metrics.h"
#include "engine/sdl/shot.h"

namespace wl {
bool renderShot(Engine&, const std::string&, const std::string&, double) { return false; }
std::unique_ptr<TextMetrics> makeFontTextMetrics(const std::string&) { return std::make_unique<EstimatedTextMetrics>(); }
}  // namespace wl
