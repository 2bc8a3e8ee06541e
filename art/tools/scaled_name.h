// The file names of a picture's three resolutions: "back-button.png", "back-button@2x.png", "back-button@4x.png".
#pragma once

#include <string>

namespace art {

inline std::string scaledName(const std::string& path, int scale) {
  if (scale == 1) return path;
  const auto dot = path.rfind('.');
  const auto slash = path.rfind('/');
  const std::string suffix = "@" + std::to_string(scale) + "x";
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

inline bool isJpegName(const std::string& path) {
  return path.size() >= 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
}

}  // namespace art
