// The settings store keeps its connection from one save to the next: a save still lands in the
// file at the store's path whatever happened to the file in between (moved aside, removed,
// replaced by another copy, damaged by hand), a forked child's saves reach the disk and leave its
// parent's connection working, and a save that failed is followed by one that works.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/kvstore.h"
#include "shell/settings.h"
#include "tests/reliability/numbered_saves.h"

namespace wl {
namespace {

namespace fs = std::filesystem;
using testing::saveNumber;
using testing::ScratchFolder;
using testing::storePath;
using testing::writeSave;

std::optional<long> onDisk(const std::string& dir) { return saveNumber(KeyValueStore::readFile(storePath(dir))); }

struct Meddling {
  const char* what;
  std::function<void(const std::string& dir)> act;
};

TEST(KeptConnection, EverySaveLandsInTheFileAtThePath) {
  const Meddling cases[] = {
      {"nothing", [](const std::string&) {}},
      {"the file removed", [](const std::string& dir) { fs::remove(storePath(dir)); }},
      {"the file moved away", [](const std::string& dir) { fs::rename(storePath(dir), dir + "/kept-for-a-look.db"); }},
      {"the file replaced by a copy of itself",
       [](const std::string& dir) {
         fs::copy_file(storePath(dir), dir + "/copy.db");
         fs::rename(dir + "/copy.db", storePath(dir));
       }},
      {"the file replaced by an older save",
       [](const std::string& dir) {
         ScratchFolder older;
         KeyValueStore kv(older.path(), kSettingsStoreName);
         writeSave(7, kv);
         ASSERT_TRUE(kv.save());
         fs::rename(storePath(older.path()), storePath(dir));
       }},
  };
  for (const Meddling& m : cases) {
    SCOPED_TRACE(m.what);
    ScratchFolder dir;
    KeyValueStore kv(dir.path(), kSettingsStoreName);
    writeSave(1, kv);
    ASSERT_TRUE(kv.save());
    EXPECT_EQ(onDisk(dir.path()), 1);
    m.act(dir.path());
    writeSave(2, kv);
    EXPECT_TRUE(kv.save());
    EXPECT_EQ(onDisk(dir.path()), 2);
    // And the one after, on whatever connection the second made.
    writeSave(3, kv);
    EXPECT_TRUE(kv.save());
    EXPECT_EQ(onDisk(dir.path()), 3);
  }
}

TEST(KeptConnection, AForkedChildSavesAndItsParentCarriesOn) {
  ScratchFolder dir;
  KeyValueStore kv(dir.path(), kSettingsStoreName);
  writeSave(1, kv);
  ASSERT_TRUE(kv.save());
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    writeSave(2, kv);
    const bool saved = kv.save();
    _exit(saved && onDisk(dir.path()) == 2 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's save did not reach the disk";
  EXPECT_EQ(onDisk(dir.path()), 2);
  writeSave(3, kv);
  EXPECT_TRUE(kv.save());
  EXPECT_EQ(onDisk(dir.path()), 3);
}

TEST(KeptConnection, ASaveThatFailedIsFollowedByOneThatWorks) {
  ScratchFolder dir;
  KeyValueStore kv(dir.path(), kSettingsStoreName);
  writeSave(1, kv);
  ASSERT_TRUE(kv.save());
  // A folder where the journal's name is taken (by root too): the save is refused, nothing lost.
  const std::string journal = storePath(dir.path()) + "-journal";
  fs::create_directory(journal);
  writeSave(2, kv);
  EXPECT_FALSE(kv.save());
  fs::remove(journal);
  EXPECT_EQ(onDisk(dir.path()), 1);
  EXPECT_TRUE(kv.save());
  EXPECT_EQ(onDisk(dir.path()), 2);
}

TEST(KeptConnection, AFileDamagedBetweenSavesIsNotTakenForTheStore) {
  ScratchFolder dir;
  KeyValueStore kv(dir.path(), kSettingsStoreName);
  writeSave(1, kv);
  ASSERT_TRUE(kv.save());
  // Something writes garbage over the whole file in place (same file, same inode).
  const auto size = fs::file_size(storePath(dir.path()));
  {
    std::fstream f(storePath(dir.path()), std::ios::binary | std::ios::in | std::ios::out);
    f << std::string(size, 'x');
  }
  writeSave(2, kv);
  EXPECT_FALSE(kv.save()) << "a save over a file that is no database any more";
  // What a new launch then finds is what it would have found without the kept connection: a
  // damaged file, moved aside, and a store from defaults.
  KeyValueStore next(dir.path(), kSettingsStoreName);
  EXPECT_FALSE(next.movedAsideTo().empty());
  EXPECT_TRUE(next.values().empty());
}

}  // namespace
}  // namespace wl
