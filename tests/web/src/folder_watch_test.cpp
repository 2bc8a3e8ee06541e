// The documents folder's watch sees every file added, removed, renamed or rewritten, in the folder
// and in folders inside it, while it looks at no more than the files it listed the time before;
// and a change made in the same tick of the clock as the listing is not lost.
#include "web/src/folder_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/sdl/sdl_test_support.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Every file and folder under dir, and dir itself, given a time an hour ago: a listing of them is
// settled, and the watch only looks at what it listed.
void age(const std::string& dir) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& e : fs::recursive_directory_iterator(dir)) fs::last_write_time(e.path(), old);
  fs::last_write_time(dir, old);
}

TEST(FolderWatch, SeesEveryChangeOfAFile) {
  const struct {
    const char* name;
    std::function<void(const std::string&)> change;
    bool changed;
  } cases[] = {
      {"nothing", [](const std::string&) {}, false},
      {"a file rewritten longer", [](const std::string& d) { write(d + "/settings.db", "0123456789abcdef"); }, true},
      {"a file rewritten at the same length",
       [](const std::string& d) {
         write(d + "/settings.db", "ABCDEFGH");
         fs::last_write_time(d + "/settings.db", fs::file_time_type::clock::now());
       },
       true},
      {"a new file", [](const std::string& d) { write(d + "/rating.data.tmp", "1"); }, true},
      {"a file removed", [](const std::string& d) { fs::remove(d + "/rating.data"); }, true},
      {"a file renamed", [](const std::string& d) { fs::rename(d + "/rating.data", d + "/rating.old"); }, true},
      {"a file added in a folder inside", [](const std::string& d) { write(d + "/kept/b.txt", "b"); }, true},
      {"a file in a new folder",
       [](const std::string& d) {
         fs::create_directory(d + "/new");
         write(d + "/new/c.txt", "c");
       },
       true},
      {"an empty new folder", [](const std::string& d) { fs::create_directory(d + "/empty"); }, false},
      {"a journal made and removed again",
       [](const std::string& d) {
         write(d + "/settings.db-journal", "journal");
         fs::remove(d + "/settings.db-journal");
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScratchDir dir;
    write(dir.file("settings.db"), "abcdefgh");
    write(dir.file("rating.data"), "0");
    fs::create_directory(dir.file("kept"));
    write(dir.file("kept/a.txt"), "a");
    age(dir.path());
    FolderWatch watch(dir.path());
    EXPECT_FALSE(watch.changed());
    c.change(dir.path());
    EXPECT_EQ(watch.changed(), c.changed);
    EXPECT_FALSE(watch.changed()) << "told once";
  }
}

// A file added in the same tick as the listing leaves the folder's time as it was on a coarse
// clock (here put back by hand): right after a change the watch lists the folder again anyway.
TEST(FolderWatch, AChangeInTheSameTickAsTheListingIsSeen) {
  testing::ScratchDir dir;
  write(dir.file("settings.db"), "abcdefgh");
  age(dir.path());
  FolderWatch watch(dir.path());
  write(dir.file("settings.db"), "a new, longer store");
  EXPECT_TRUE(watch.changed());
  const auto folderTime = fs::last_write_time(dir.path());
  write(dir.file("rating.data"), "1");
  fs::last_write_time(dir.path(), folderTime);
  EXPECT_TRUE(watch.changed());
  EXPECT_FALSE(watch.changed());
}

TEST(FolderWatch, AFolderThatComesLaterIsWatched) {
  testing::ScratchDir dir;
  const std::string docs = dir.file("documents");
  FolderWatch watch(docs);
  EXPECT_FALSE(watch.changed());
  fs::create_directory(docs);
  EXPECT_FALSE(watch.changed());  // an empty folder holds nothing to keep
  write(docs + "/settings.db", "abc");
  EXPECT_TRUE(watch.changed());
  fs::remove_all(docs);
  EXPECT_TRUE(watch.changed());
  EXPECT_FALSE(watch.changed());
}

}  // namespace
}  // namespace wl
