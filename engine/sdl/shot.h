// Renders the current frame with SDL's software renderer into a PNG, without a window.
#pragma once

#include <string>

namespace wl {

class Engine;

// The content area only, 480*scale x 320*scale pixels, pictures at the variant that scale picks.
bool renderShot(Engine& engine, const std::string& assetsDir, const std::string& pngPath, double scale);

}  // namespace wl
