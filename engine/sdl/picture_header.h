// The pixel size a PNG or JPEG file declares in its header, read without decoding the picture,
// so that a damaged file claiming a giant size is refused before memory is set aside for it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace wl {

struct PictureSize {
  int width = 0, height = 0;
};

// The size in the header of the file's bytes (PNG or JPEG); nullopt when there is none to read.
std::optional<PictureSize> declaredPictureSize(const std::string& bytes);
// The same, for a file: only its first kPictureHeaderBytes are read, and only from a regular file
// (engine/sdl/regular_file.h); nullopt for any other.
std::optional<PictureSize> declaredPictureSizeOfFile(const std::string& path);

// How much of a file the size is looked for in: a JPEG's may follow blocks of metadata.
inline constexpr std::size_t kPictureHeaderBytes = 64 * 1024;

// The largest side a picture of the game may have: far above its biggest (2772 pixels, "@4x").
inline constexpr int kMaxPictureSide = 8192;

}  // namespace wl
