// The files tried for a picture: "name@2x.png" and "name@4x.png" stand beside "name.png".
#pragma once

#include <string>
#include <vector>

namespace wl {

// "7piece9.png" with "@2x" → "7piece9@2x.png" (a name without an extension gets the suffix last).
std::string variantName(const std::string& file, const std::string& suffix);

// Best first: the variant of the suffix asked for, then the next larger, then the smaller ones, so
// that a missing variant is replaced by the one that loses least sharpness.
std::vector<std::string> variantCandidates(const std::string& file, const std::string& suffix);

}  // namespace wl
