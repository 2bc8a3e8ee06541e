// Documents folders that stop taking writes while the game runs: a read-only folder, and files
// the game writes replaced by directories. The game plays on from what it holds in memory, shows
// no dialog, raises no error, and leaves the folder's contents as they were.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/kvstore.h"
#include "shell/settings.h"
#include "tests/reliability/title_scene_probe.h"
#include "tools/replay/session.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A folder on its own small file system, so that it can be made read-only even for root; a plain
// folder where this machine allows no mount.
class MountedFolder {
 public:
  MountedFolder() {
    std::string t = (fs::temp_directory_path() / "wavelorn-ro-XXXXXX").string();
    path_ = mkdtemp(t.data());
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=4m") == 0;
  }
  ~MountedFolder() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  [[nodiscard]] bool makeReadOnly() const {
    return mounted_ && mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

// Opens puzzle 1 from the title (which saves the strip and the panel), then comes back with the
// back key: everything the title saves on the way.
void visitAPuzzle(ReplaySession& s) {
  DisplayObject* thumb = testing::labelled(s, "thumb1");
  ASSERT_NE(thumb, nullptr);
  const Point at = testing::centre(*thumb);
  s.press(at.x, at.y);
  s.release(at.x, at.y);
  s.ms(2000);
  EXPECT_EQ(s.currentScene(), "puzzle1");
  s.keyBack();
  s.ms(2000);
  EXPECT_EQ(s.currentScene(), "title");
}

TEST(UnusableFolder, TheGamePlaysOnWhenTheFolderStopsTakingWrites) {
  struct Case {
    const char* what;
    // Spoils the folder after a first launch; false when this machine cannot do it.
    std::function<bool(const MountedFolder&)> spoil;
    bool ratingRefused;  // the rating state can no longer be written either
  };
  const Case cases[] = {
      {"read-only folder", [](const MountedFolder& f) { return f.makeReadOnly(); }, true},
      {"settings store replaced by a directory",
       [](const MountedFolder& f) {
         const std::string db = f.path() + "/" + KeyValueStore::fileName(kSettingsStoreName);
         fs::remove(db);
         return fs::create_directories(db + "/inside");
       },
       false},
      {"settings journal in the way",
       [](const MountedFolder& f) {
         return fs::create_directories(f.path() + "/" + KeyValueStore::fileName(kSettingsStoreName) +
                                       "-journal/inside");
       },
       false},
      {"rating file's temporary in the way",
       [](const MountedFolder& f) { return fs::create_directories(f.path() + "/rating.data.tmp/inside"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MountedFolder folder;  // a plain folder where mounting is not allowed
    SessionOptions o;
    o.dataDir = folder.path();
    ReplaySession s(o);
    s.ms(testing::kTitleSettledMs);
    // The second launch finds a folder it can no longer write.
    if (!c.spoil(folder)) {
      std::fprintf(stderr, "skipped (%s): this machine cannot make it\n", c.what);
      continue;
    }
    const std::string rating = readAll(folder.path() + "/rating.data");
    s.relaunch();
    s.ms(testing::kTitleSettledMs);
    ASSERT_EQ(s.currentScene(), "title");
    visitAPuzzle(s);
    EXPECT_TRUE(s.engine().alerts().empty());
    // In memory the launch's values are there even when the disk refused them.
    EXPECT_TRUE(s.app().settings().retrieve("pickedad").has_value());
    if (c.ratingRefused) {
      EXPECT_EQ(readAll(folder.path() + "/rating.data"), rating);
    }
    s.relaunch();
    s.ms(testing::kTitleSettledMs);
    EXPECT_EQ(s.currentScene(), "title");
  }
}

}  // namespace
}  // namespace wl
