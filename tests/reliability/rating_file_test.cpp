// "rating.data" among hostile or busy neighbours: whatever stands at its temporary's name is
// never written through, whatever stands at its own name is never waited on, and copies of the
// game writing it at once leave one whole state, never a mix, an empty file or a leftover.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "shell/rating.h"
#include "tests/reliability/numbered_saves.h"
#include "tests/support/fake_scene.h"
#include "tools/replay/session.h"

namespace wl {
namespace {

namespace fs = std::filesystem;
using testing::fileText;
using testing::ScratchFolder;

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool isLink(const std::string& p) {
  std::error_code ec;
  return fs::is_symlink(p, ec);
}

// One launch through the splash hand-off, where the rating check runs.
void launch(const std::string& dir) {
  SessionOptions o;
  o.dataDir = dir;
  ReplaySession s(o);
  testing::useEmptyScene(s.app(), "title");
  s.ms(4600);
}

TEST(RatingFile, WhateverStandsAtTheTemporaryNameIsNeverWrittenThrough) {
  struct Case {
    const char* what;
    // Puts something at "<dir>/rating.data.tmp"; `victim` is a file outside that must not change.
    std::function<void(const std::string& tmp, const std::string& victim)> plant;
    bool written;  // whether the state can still be written
  };
  const Case cases[] = {
      {"a link to another file", [](const std::string& t, const std::string& v) { fs::create_symlink(v, t); }, true},
      {"a link to nowhere", [](const std::string& t, const std::string& v) { fs::create_symlink(v + ".not-there", t); },
       true},
      {"a link to a folder",
       [](const std::string& t, const std::string& v) { fs::create_directory_symlink(fs::path(v).parent_path(), t); },
       true},
      {"a pipe", [](const std::string& t, const std::string&) { mkfifo(t.c_str(), 0644); }, true},
      {"a leftover of a write cut off", [](const std::string& t, const std::string&) { writeBytes(t, "2junk"); }, true},
      {"a folder", [](const std::string& t, const std::string&) { fs::create_directories(t + "/inside"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder outside, dir;
    const std::string victim = outside.file("victim");
    writeBytes(victim, "precious");
    const std::string tmp = dir.file(std::string(kRatingFile) + ".tmp");
    c.plant(tmp, victim);
    launch(dir.path());  // no state yet: "0" is created, then "1" written
    EXPECT_EQ(fileText(victim), "precious");
    EXPECT_FALSE(fs::exists(victim + ".not-there"));
    EXPECT_EQ(fs::exists(dir.file(kRatingFile)), c.written);
    if (c.written) {
      EXPECT_EQ(fileText(dir.file(kRatingFile)), "1");
      EXPECT_FALSE(isLink(dir.file(kRatingFile)));
      EXPECT_FALSE(fs::exists(fs::symlink_status(tmp))) << "the temporary was left behind";
    }
  }
}

TEST(RatingFile, WhateverStandsAtItsOwnNameIsNeverWaitedOnOrWrittenThrough) {
  struct Case {
    const char* what;
    std::function<void(const std::string& file, const std::string& victim)> plant;
    const char* after;  // the state file afterwards
  };
  const Case cases[] = {
      // Read through the link (its "1" moves on to "2"), then replaced by a file of its own.
      {"a link to another file",
       [](const std::string& f, const std::string& v) {
         writeBytes(v, "1");
         fs::create_symlink(v, f);
       },
       "2"},
      // Nothing that can be read as a state: "0" is created, then "1" written.
      {"a pipe nobody writes to", [](const std::string& f, const std::string&) { mkfifo(f.c_str(), 0644); }, "1"},
      {"a link to a pipe",
       [](const std::string& f, const std::string& v) {
         mkfifo(v.c_str(), 0644);
         fs::create_symlink(v, f);
       },
       "1"},
      // No state is that long: nothing happens, nothing is written.
      {"a file far too long",
       [](const std::string& f, const std::string&) { writeBytes(f, "1" + std::string(1 << 20, '0')); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder outside, dir;
    const std::string victim = outside.file("victim");
    const std::string file = dir.file(kRatingFile);
    c.plant(file, victim);
    const bool victimIsFile = fs::is_regular_file(victim);
    const std::string victimBefore = victimIsFile ? fileText(victim) : "";
    const std::string before = fs::is_regular_file(file) ? fileText(file) : "";
    launch(dir.path());
    if (victimIsFile) {
      EXPECT_EQ(fileText(victim), victimBefore);
    }
    if (c.after) {
      EXPECT_FALSE(isLink(file));
      EXPECT_EQ(fileText(file), c.after);
    } else {
      EXPECT_EQ(fileText(file), before);
    }
  }
}

// Another copy in the middle of its write holds the temporary (locked) for a moment: the writer
// waits for it instead of taking it for a leftover, and the last write wins, whole.
TEST(RatingFile, AWriteInProgressOfAnotherCopyIsWaitedFor) {
  ScratchFolder dir;
  const std::string file = dir.file(kRatingFile), tmp = file + ".tmp";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0 || flock(fd, LOCK_EX) != 0 || write(fd, "2", 1) != 1) _exit(1);
    if (write(ready[1], "x", 1) != 1) _exit(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (rename(tmp.c_str(), file.c_str()) != 0) _exit(1);
    _exit(0);
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  EXPECT_TRUE(writeRatingState(file, "10"));
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy's write was broken";
  EXPECT_EQ(fileText(file), "10");
  EXPECT_FALSE(fs::exists(tmp));
}

TEST(RatingFile, CopiesWritingAtOnceLeaveOneWholeState) {
  ScratchFolder dir;
  const std::string file = dir.file(kRatingFile);
  ASSERT_TRUE(writeRatingState(file, "0"));
  const char* const states[] = {"1", "2", "10", "0"};
  constexpr int kCopies = 6, kWrites = 150;
  std::vector<pid_t> copies;
  for (int k = 0; k < kCopies; ++k) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failed = 0;
      for (int i = 0; i < kWrites; ++i) failed += writeRatingState(file, states[(k + i) % 4]) ? 0 : 1;
      _exit(failed == 0 ? 0 : 1);
    }
    copies.push_back(pid);
  }
  // Meanwhile the file always holds one whole state.
  int looks = 0, failed = 0;
  std::size_t ended = 0;
  while (ended < copies.size()) {
    const std::optional<std::string> now = readRatingState(file);
    ASSERT_TRUE(now == "0" || now == "1" || now == "2" || now == "10") << "'" << now.value_or("(none)") << "'";
    ++looks;
    int status = 0;
    const pid_t p = waitpid(-1, &status, WNOHANG);
    if (p > 0) {
      ++ended;
      failed += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
    }
  }
  EXPECT_EQ(failed, 0) << "a write was refused or broken";
  EXPECT_GT(looks, kCopies);
  const std::string last = fileText(file);
  EXPECT_TRUE(last == "0" || last == "1" || last == "2" || last == "10");
  EXPECT_FALSE(fs::exists(file + ".tmp"));
}

}  // namespace
}  // namespace wl
