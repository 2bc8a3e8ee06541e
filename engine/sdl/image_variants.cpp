/*
 * Builds picture file names: one function puts a suffix before the extension, the other calls it
 * for each suffix in order of preference.
 */
#include "engine/sdl/image_variants.h"

namespace wl {

std::string variantName(const std::string& file, const std::string& suffix) {
  const std::size_t slash = file.find_last_of('/');
  const std::size_t dot = file.find_last_of('.');
  // A dot before the last slash belongs to a folder: "a.b/pic" with "@2x" gives "a.b/pic@2x".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + suffix;
  return file.substr(0, dot) + suffix + file.substr(dot);
}

std::vector<std::string> variantCandidates(const std::string& file, const std::string& suffix) {
  std::vector<std::string> order;
  if (suffix == "@4x")
    order = {"@4x", "@2x", ""};
  else if (suffix == "@2x")
    order = {"@2x", "@4x", ""};
  else
    order = {"", "@2x", "@4x"};
  std::vector<std::string> names;
  names.reserve(order.size());
  for (const std::string& s : order) names.push_back(variantName(file, s));
  return names;
}

}  // namespace wl
