/*
 * Reads the pixel size out of a picture's first bytes. declaredPictureSize picks a parser by the
 * file's signature: a PNG keeps its size at a fixed place, while a JPEG has to be walked segment
 * by segment until a frame header turns up. be16 and be32 check no bounds, so each parser tests
 * the length before calling them.
 */
#include "engine/sdl/picture_header.h"

#include "engine/sdl/regular_file.h"

namespace wl {

namespace {

int be16(const std::string& b, std::size_t at) {
  return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

long long be32(const std::string& b, std::size_t at) {
  return (static_cast<long long>(be16(b, at)) << 16) | be16(b, at + 2);
}

std::optional<PictureSize> pngSize(const std::string& b) {
  // Eight bytes of signature and four of chunk length put the chunk's type at 12, the width at 16
  // and the height at 20, so 24 bytes hold it all.
  if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return std::nullopt;
  const long long w = be32(b, 16), h = be32(b, 20);
  // Such a side does not fit an int; the largest int stands in, so the size still compares as huge
  // instead of turning negative.
  if (w > 0x7fffffff || h > 0x7fffffff) return PictureSize{0x7fffffff, 0x7fffffff};
  return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

bool isFrameHeader(unsigned char marker) {
  // SOF0–SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureSize> jpegSize(const std::string& b) {
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
    const auto marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any size
    const int length = be16(b, at + 2);
    if (length < 2) return std::nullopt;
    if (isFrameHeader(marker)) {
      // Marker, length and precision fill bytes 0 to 4, height 5 and 6, width 7 and 8.
      if (at + 9 > b.size()) return std::nullopt;
      return PictureSize{be16(b, at + 7), be16(b, at + 5)};
    }
    // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
    // leads to 20.
    at += 2 + static_cast<std::size_t>(length);
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> declaredPictureSize(const std::string& bytes) {
  if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return pngSize(bytes);
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8)
    return jpegSize(bytes);
  return std::nullopt;
}

std::optional<PictureSize> declaredPictureSizeOfFile(const std::string& path) {
  const std::optional<std::string> head = readRegularFile(path, kPictureHeaderBytes);
  if (!head) return std::nullopt;
  return declaredPictureSize(*head);
}

}  // namespace wl
