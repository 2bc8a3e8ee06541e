// Pictures whose headers claim sizes they do not have: the size is read from the header before
// any decoding, and a picture claiming more than any picture of the game could be is refused
// at once, so a damaged file can never make the game set aside gigabytes (the fuzz target found
// a JPEG of 211 bytes that asked for a 35152 x 19783 surface).
#include "engine/sdl/picture_header.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/headless/headless_platform.h"
#include "engine/sdl/texture_cache.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

// The length is given explicitly because the bytes contain zeros; built from the literal alone,
// the string would end at the first one.
const std::string kGiantJpeg(
    "\xff\xd8\xff\xe0\x00\x10\x0a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xdb\x00\x43"
    "\x00\x03\x02\x02\x03\x02\x02\x03\x03\x03\x03\x04\x03\x03\x04\x05\x08\x05\x05\x04\x04\x05\x31\x0a"
    "\x07\x07\x06\x08\x0a\x0c\x0c\x0b\x0a\x0b\x0b\x0d\x0e\x12\x10\x0d\x0e\x11\x0e\x0b\x0b\x10\x16\x10"
    "\x11\x13\x14\x15\x15\x15\x0c\x0f\x17\x18\x16\x14\x18\x12\x14\x15\x14\xff\xdb\x00\x43\x01\x04\x08"
    "\x04\x05\x05\x04\x03\x05\x05\x04\x04\x05\x31\x0a\x07\x07\x06\x08\x0a\x0c\x0c\x0b\x0a\x0b\x0b\x0d"
    "\x0e\x12\x10\x0d\x0e\x11\x0e\x0b\x0b\x10\x16\x10\x11\x50\x4d\x47\x14\x14\x14\x14\x14\x14\x14\x14"
    "\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x1c\x14\x10\x14\x14\xff\xc0\x00\x11\x08\x89\x50\x4d\x47"
    "\x03\x01\x11\x00\x02\x11\x01\x03\x11\x01\x89\x50\x4d\x47\x00\xff\x00\x01\x04\x03\x01\x01\x00\x00"
    "\x00\x82\x54\xb2\xf1\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\xaf\xff\xd9",
    211);

// Builds only the first 29 bytes of a PNG: 16 of signature and chunk start, 8 of size, 5 of the
// remaining header fields. No checksum or pixel data follows, so whatever reads a size from it has
// used the header alone.
std::string pngClaiming(unsigned w, unsigned h) {
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // Width goes first, then height, each as four bytes with the highest first: 693 becomes 00 00 02
  // b5.
  for (unsigned v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
  return b + std::string("\x08\x06\0\0\0", 5);
}

// Each side must fit in 16 bits, the most a JPEG frame header can hold; higher bits would be lost
// here.
std::string jpegClaiming(int w, int h) {
  std::string b("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08", 13);
  // JPEG stores height before width, the reverse of PNG: 170 x 144 is written as 00 90 00 aa.
  b += static_cast<char>(h >> 8);
  b += static_cast<char>(h & 0xFF);
  b += static_cast<char>(w >> 8);
  b += static_cast<char>(w & 0xFF);
  // The frame segment declares 17 bytes, of which 7 are written by now; the zeros cover the other
  // 10, so the segment is not cut short.
  return b + std::string(12, '\0');
}

TEST(PictureHeader, DeclaredSizes) {
  struct Case {
    const char* what;
    std::string bytes;
    bool readable;
    int width, height;
  };
  // A side too big for an int makes both sides come back as the largest int, even where the other
  // side is 1. The cut PNG keeps 20 bytes: its width is whole, its height is missing.
  const Case cases[] = {
      {"a PNG header", pngClaiming(693, 360), true, 693, 360},
      {"a PNG claiming 100000 x 100000", pngClaiming(100000, 100000), true, 100000, 100000},
      {"a PNG claiming more than an int holds", pngClaiming(0xFFFFFFFFu, 1), true, 0x7fffffff, 0x7fffffff},
      {"a JPEG header", jpegClaiming(170, 144), true, 170, 144},
      {"a JPEG claiming 65535 x 65535", jpegClaiming(65535, 65535), true, 65535, 65535},
      {"the giant JPEG the fuzz target found", kGiantJpeg, false, 0, 0},
      {"a PNG cut inside its header", pngClaiming(10, 10).substr(0, 20), false, 0, 0},
      {"a JPEG with no frame header", std::string("\xFF\xD8\xFF\xD9", 4), false, 0, 0},
      {"empty", "", false, 0, 0},
      {"text", "not a picture at all", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto size = declaredPictureSize(c.bytes);
    // Stops the test on a mismatch; the sizes below are compared only where one was read.
    ASSERT_EQ(size.has_value(), c.readable);
    if (size) {
      EXPECT_EQ(size->width, c.width);
      EXPECT_EQ(size->height, c.height);
    }
  }
}

TEST(PictureHeader, TheGamesOwnPicturesDeclareTheirSizes) {
  std::size_t checked = 0;
  for (const auto& e : fs::directory_iterator(defaultAssetsDir())) {
    const fs::path& p = e.path();
    if (p.extension() != ".png" && p.extension() != ".jpg") continue;
    SCOPED_TRACE(p.filename().string());
    const auto size = declaredPictureSizeOfFile(p.string());
    ASSERT_TRUE(size.has_value());
    EXPECT_GT(size->width, 0);
    EXPECT_LE(size->width, kMaxPictureSide);
    EXPECT_LE(size->height, kMaxPictureSide);
    ++checked;
  }
  // Without this, an empty or wrong assets folder would pass with nothing checked.
  EXPECT_GT(checked, 100u);
}

TEST(PictureHeader, TheTextureCacheRefusesPicturesClaimingGiantSizes) {
  // mkdtemp fills in the X's in place, so it needs a writable string.
  std::string t = (fs::temp_directory_path() / "wavelorn-header-XXXXXX").string();
  const fs::path dir = mkdtemp(t.data());
  // The software renderer draws into this small surface, so no window is needed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  struct Case {
    const char* file;
    std::string bytes;
  };
  const Case cases[] = {{"giant.jpg", kGiantJpeg},
                        {"claims.png", pngClaiming(100000, 100000) + std::string(64, '\0')},
                        {"claims.jpg", jpegClaiming(65535, 65535)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // cache reads it.
    std::ofstream(dir / c.file, std::ios::binary) << c.bytes;
    TextureCache cache(renderer, dir.string());
    EXPECT_EQ(cache.get(c.file, "").texture, nullptr);
  }
  // The renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace wl
