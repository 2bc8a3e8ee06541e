// The file names of a picture's three resolutions: "back-button.png", "back-button@2x.png", "back-button@4x.png".
#pragma once

#include <string>

namespace art {

// A dot before the last slash belongs to a folder, so "v1.2/back" at scale 2 gives "v1.2/back@2x";
// scale 1 returns the path unchanged.
inline std::string scaledName(const std::string& path, int scale) {
  if (scale == 1) return path;
  const auto dot = path.rfind('.');
  const auto slash = path.rfind('/');
  std::string suffix = "@";
  suffix += std::to_string(scale);
  suffix += 'x';
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
  std::string out = path.substr(0, dot);
  out += suffix;
  out += path.substr(dot);
  return out;
}

// Matches only the lower-case ending ".jpg"; "a.JPG" and "a.jpeg" give false.
inline bool isJpegName(const std::string& path) {
  return path.size() >= 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
}

}  // namespace art
