// Every listed picture is in the asset folder at 1x, @2x and @4x, with the exact pixel size and format.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "tests/test_paths.h"
#include "tools/image_io.h"
#include "tools/manifest.h"
#include "tools/puzzle_table.h"

namespace {

// Both loaders get the same vector and error; the puzzle loader is not run if the first one fails.
// gtest calls this while registering the picture tests as well as from the Manifest test, so a
// failed load is recorded as a failure and the entries gathered so far are still returned.
std::vector<art::ManifestEntry> manifestEntries() {
  std::vector<art::ManifestEntry> entries;
  std::string error;
  if (!art::loadManifest(art::testing::artDir() + "/manifest.tsv", entries, error) ||
      !art::loadPuzzleManifest(art::testing::artDir() + "/puzzles", art::testing::puzzleNumbersDir(), entries, error))
    ADD_FAILURE() << error;
  return entries;
}

class PictureTest : public ::testing::TestWithParam<art::ManifestEntry> {};

// An empty string from checkPicture means the picture passed. EXPECT rather than ASSERT lets the
// remaining scales be checked after one fails.
TEST_P(PictureTest, ExistsAtEveryScaleWithExactSizeAndFormat) {
  for (int scale : {1, 2, 4}) {
    EXPECT_EQ(art::checkPicture(art::testing::assetDir(), GetParam(), scale), "") << "scale " << scale;
  }
}

// gtest accepts only letters, digits and underscores in test names, so "plain-logo-ar.png" becomes
// "plain_logo_ar_png". Two pictures that differ only in punctuation would get the same name, which
// gtest rejects.
std::string testName(const ::testing::TestParamInfo<art::ManifestEntry>& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Manifest, PictureTest, ::testing::ValuesIn(manifestEntries()), testName);

TEST(Manifest, ListsEveryScreenPictureOnceAndEveryWordPictureInAllLanguages) {
  const auto entries = manifestEntries();
  ASSERT_FALSE(entries.empty());
  std::set<std::string> names;
  // insert reports false in second when the name is already in the set, which is how a duplicate
  // shows.
  for (const auto& e : entries) EXPECT_TRUE(names.insert(e.name).second) << e.name << " listed twice";
  // A sample of names from different groups. The checks above would still pass if a whole group
  // dropped out of the manifest; this one would not.
  for (const char* name : {"splashscreen.jpg", "splasheyes.png", "titlepageback.jpg", "puzzleback2.png", "back.jpg",
                           "parentsbackground2.jpg", "bubble.png", "colored_stars.png", "plain-logo-ar.png",
                           "fullcredits-zh-Hant.png", "parents-button-nb.png", "ad7-ko.png", "puz1holes.png",
                           "2fish2.png", "7piece9.png"}) {
    EXPECT_TRUE(names.count(name)) << name;
  }
}

// A temporary file that removes itself.
struct ScratchFile {
  std::string path;
  // The process id keeps test programs running side by side apart, and the counter does the same
  // for files within one process. The extension matters to checks that go by the file's name.
  explicit ScratchFile(const std::string& bytes, const std::string& extension = "") {
    static int counter = 0;
    path = (std::filesystem::temp_directory_path() /
            ("wavelorn-art-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + extension))
               .string();
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // the constructor returns.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A copy would delete the same file when it dies, so pass these by reference or pointer.
  ~ScratchFile() { std::remove(path.c_str()); }
  std::string dir() const { return std::filesystem::path(path).parent_path().string(); }
  std::string name() const { return std::filesystem::path(path).filename().string(); }
};

TEST(Manifest, BrokenInputIsReportedNotCrashedOn) {
  struct Case {
    const char* what;
    std::string content;
  };
  // Each case is meant to fail for one reason only: the size and extension cases keep all four
  // tab-separated columns and spoil a single one.
  const Case cases[] = {
      {"too few columns", "a.png\t10\t10\n"},
      {"size that is not a number", "a.png\twide\t10\tsvg/a.svg\n"},
      {"zero size", "a.png\t0\t10\tsvg/a.svg\n"},
      {"unknown extension", "a.gif\t10\t10\tsvg/a.svg\n"},
      {"only comments", "# nothing\n"},
  };
  for (const Case& c : cases) {
    ScratchFile file(c.content);
    std::vector<art::ManifestEntry> entries;
    std::string error;
    EXPECT_FALSE(art::loadManifest(file.path, entries, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // A path that cannot be opened must fail as well, not pass for an empty list.
  std::vector<art::ManifestEntry> entries;
  std::string error;
  EXPECT_FALSE(art::loadManifest("/nonexistent/manifest.tsv", entries, error));
}

TEST(PictureCheck, RejectsMissingTruncatedAndWrongFiles) {
  const art::ManifestEntry png{"x.png", 4, 4, ""};
  EXPECT_NE(art::checkPicture("/nonexistent", png, 1), "");

  // A PNG whose header is cut short, and text under a picture's name.
  ScratchFile truncated(std::string("\x89PNG\r\n\x1a\n\0\0", 10), ".png");
  // The truncated file above is the 8-byte PNG signature and two zero bytes. Its length of 10 is
  // given explicitly because a plain C string would end at the first zero.
  ScratchFile text("not a picture", ".jpg");
  for (const ScratchFile* f : {&truncated, &text}) {
    art::PictureInfo info;
    std::string error;
    EXPECT_FALSE(art::probePicture(f->path, info, error)) << f->name();
    // Checked before readPicture reuses error, so the text can only come from probePicture.
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(art::readPicture(f->path, error), nullptr) << f->name();
    EXPECT_NE(art::checkPicture(f->dir(), {f->name(), 4, 4, ""}, 1), "") << f->name();
  }
}

TEST(PictureCheck, FindsAWrongPixelSize) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 6);
  // Created empty just to reserve a name that is cleaned up afterwards; writePng then fills it.
  ScratchFile png("", ".png");
  ScratchFile jpegNamedPng("", ".jpg");
  std::string error;
  ASSERT_TRUE(art::writePng(s, png.path, error)) << error;
  ASSERT_TRUE(art::writePng(s, jpegNamedPng.path, error)) << error;
  cairo_surface_destroy(s);
  // The matching size must pass first, so that the refusals below can be put down to the one thing
  // each changes.
  EXPECT_EQ(art::checkPicture(png.dir(), {png.name(), 8, 6, ""}, 1), "");
  EXPECT_NE(art::checkPicture(png.dir(), {png.name(), 8, 7, ""}, 1), "");
  // 4 x 3 at scale 2 is 8 x 6, exactly the size of the file on disk, so only the missing @2x file
  // can make this fail.
  EXPECT_NE(art::checkPicture(png.dir(), {png.name(), 4, 3, ""}, 2), "") << "an @2x name must be its own file";
  // The size is right here, which leaves the mismatch between contents and extension as the
  // reason.
  EXPECT_NE(art::checkPicture(jpegNamedPng.dir(), {jpegNamedPng.name(), 8, 6, ""}, 1), "") << "PNG bytes under a .jpg name";
}

}  // namespace
