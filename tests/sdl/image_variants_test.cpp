// Which file is tried for a picture, and in what order when a variant is missing.
#include "engine/sdl/image_variants.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

// Tables of file names and suffixes are run through the two naming functions, which work on
// strings alone; the suffix goes before the last dot of the file name, while a dot in a directory
// name, as in dir.v2/picture, does not count.
TEST(ImageVariants, SuffixGoesBeforeTheExtension) {
  struct Case {
    const char *file, *suffix, *expected;
  } cases[] = {
      {"7piece9.png", "@2x", "7piece9@2x.png"},
      {"7piece9.png", "", "7piece9.png"},
      {"splashscreen.jpg", "@4x", "splashscreen@4x.jpg"},
      {"title-en.png", "@2x", "title-en@2x.png"},
      {"a.b.png", "@2x", "a.b@2x.png"},
      {"noextension", "@2x", "noextension@2x"},
      {"dir.v2/picture", "@4x", "dir.v2/picture@4x"},
      {"dir/picture.png", "@4x", "dir/picture@4x.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(variantName(c.file, c.suffix), c.expected) << c.file << " " << c.suffix;
}

TEST(ImageVariants, FallbackPrefersTheSharperNeighbour) {
  struct Case {
    const char* suffix;
    std::vector<std::string> expected;
  } cases[] = {
      {"", {"x.png", "x@2x.png", "x@4x.png"}},
      {"@2x", {"x@2x.png", "x@4x.png", "x.png"}},
      {"@4x", {"x@4x.png", "x@2x.png", "x.png"}},
  };
  // Whole lists are compared, so order and length both matter: @2x tries @4x before the plain
  // file, while @4x can only step down.
  for (const Case& c : cases) EXPECT_EQ(variantCandidates("x.png", c.suffix), c.expected) << c.suffix;
}

}  // namespace
}  // namespace wl
