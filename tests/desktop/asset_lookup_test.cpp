// Where the game finds its pictures, sounds and fonts: beside the binary in the build tree, in
// <prefix>/share/wavelorn/assets once installed, $WAVELORN_ASSETS above both, and the fallback
// when none of them is a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset_path.h"
#include "tests/sdl/sdl_test_support.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

// Takes $WAVELORN_ASSETS away (the test runner sets it) and puts it back afterwards.
class AssetsVariable {
 public:
  AssetsVariable() {
    if (const char* v = std::getenv("WAVELORN_ASSETS")) old_ = v;
    unsetenv("WAVELORN_ASSETS");
  }
  ~AssetsVariable() {
    if (old_)
      setenv("WAVELORN_ASSETS", old_->c_str(), 1);
    else
      unsetenv("WAVELORN_ASSETS");
  }
  AssetsVariable(const AssetsVariable&) = delete;
  AssetsVariable& operator=(const AssetsVariable&) = delete;

 private:
  std::optional<std::string> old_;
};

struct Layout {
  const char* name;
  std::vector<const char*> folders;  // made under the scratch root
  std::vector<const char*> files;    // plain files, in the way of a folder of that name
  const char* exeDir;                // relative to the root; "" = unknown
  const char* expected;              // relative to the root; nullptr = the fallback
};

const Layout kLayouts[] = {
    {"build tree: assets beside the binary", {"build/assets/fonts"}, {}, "build", "build/assets"},
    {"install prefix", {"usr/bin", "usr/share/wavelorn/assets/fonts"}, {}, "usr/bin", "usr/share/wavelorn/assets"},
    {"install prefix named with a trailing slash",
     {"opt/wl/bin", "opt/wl/share/wavelorn/assets"},
     {},
     "opt/wl/bin/",
     "opt/wl/share/wavelorn/assets"},
    {"a binary one folder below its assets", {"out/bin", "out/assets"}, {}, "out/bin", "out/assets"},
    {"the build tree's assets come before an installed copy",
     {"p/bin/assets", "p/share/wavelorn/assets"},
     {},
     "p/bin",
     "p/bin/assets"},
    {"a file called assets is not the folder", {"f/bin", "f/share/wavelorn"}, {"f/bin/assets", "f/share/wavelorn/assets"},
     "f/bin", nullptr},
    {"nothing installed", {"empty/bin"}, {}, "empty/bin", nullptr},
    {"the program's folder unknown", {"assets"}, {}, "", nullptr},
};

std::string normal(const fs::path& p) { return p.lexically_normal().string(); }

TEST(AssetLookup, FindsTheAssetsOfEachLayout) {
  const AssetsVariable noVariable;
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    testing::ScratchDir root;
    ASSERT_FALSE(root.path().empty());
    for (const char* f : l.folders) fs::create_directories(fs::path(root.path()) / f);
    for (const char* f : l.files) std::ofstream(fs::path(root.path()) / f) << "not a folder";
    const std::string exeDir = *l.exeDir ? root.path() + "/" + l.exeDir : std::string();
    const std::string fallback = root.path() + "/fallback";
    const std::string found = findAssetsDir(exeDir, fallback);
    EXPECT_EQ(normal(found), normal(l.expected ? fs::path(root.path()) / l.expected : fs::path(fallback)));
  }
}

TEST(AssetLookup, TheVariableComesBeforeEveryLayout) {
  const AssetsVariable restore;
  testing::ScratchDir root;
  fs::create_directories(fs::path(root.path()) / "build/assets");
  setenv("WAVELORN_ASSETS", "/chosen/by/hand", 1);
  EXPECT_EQ(findAssetsDir(root.path() + "/build", "/fallback"), "/chosen/by/hand");
  setenv("WAVELORN_ASSETS", "", 1);  // set but empty counts as not set
  EXPECT_EQ(normal(findAssetsDir(root.path() + "/build", "/fallback")), normal(root.path() + "/build/assets"));
}

// The built programs themselves: this test runs from <build>/tests, the game from <build>, and both
// find the assets the build made in <build>/assets.
TEST(AssetLookup, TheBuildTreeProgramsFindTheAssetsTheBuildMade) {
  const AssetsVariable noVariable;
  const fs::path built(WAVELORN_TEST_ASSET_DIR);
  const fs::path here(executableDir());
  if (normal(here.parent_path()) != normal(built.parent_path())) GTEST_SKIP() << "assets built outside the build tree";
  EXPECT_EQ(normal(findAssetsDir("/fallback")), normal(built));
  EXPECT_EQ(normal(findAssetsDir(built.parent_path().string(), "/fallback")), normal(built));
  EXPECT_TRUE(fs::exists(built / "fonts" / "latin.ttf"));
}

}  // namespace
}  // namespace wl
