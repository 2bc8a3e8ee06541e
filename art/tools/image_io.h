// Writing and reading the game's pictures: PNG with alpha and baseline JPEG, byte-for-byte reproducible.
#pragma once

#include <cairo.h>

#include <string>

namespace art {

// Writes an ARGB32 surface as 8-bit RGBA PNG with no time stamp, so identical pixels give identical bytes.
bool writePng(cairo_surface_t* surface, const std::string& path, std::string& error);

// Writes an ARGB32 surface as JPEG at a fixed quality; alpha is ignored (the art is opaque).
bool writeJpeg(cairo_surface_t* surface, const std::string& path, int quality, std::string& error);

// Writes by extension: ".jpg" as JPEG, anything else as PNG.
bool writePicture(cairo_surface_t* surface, const std::string& path, std::string& error);

// Reads a PNG or JPEG (sniffed from its first bytes) into a new ARGB32 surface; nullptr when unreadable.
cairo_surface_t* readPicture(const std::string& path, std::string& error);

// What a file holds, for checks that need no pixels.
struct PictureInfo {
  enum class Format { Unknown, Png, Jpeg } format = Format::Unknown;
  int width = 0;
  int height = 0;
  bool pngHasAlpha = false;
};
bool probePicture(const std::string& path, PictureInfo& info, std::string& error);

}  // namespace art
