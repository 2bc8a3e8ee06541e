// One game per data folder: a second copy of the windowed game refuses to play on a folder in
// use, says so and leaves without touching it; replays may share a folder with each other but
// never with the game, and replays at once never lose what the other saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/folder_lock.h"
#include "engine/kvstore.h"
#include "shell/rating.h"
#include "shell/settings.h"
#include "tests/reliability/child_program.h"
#include "tests/reliability/numbered_saves.h"

namespace wl {
namespace {

namespace fs = std::filesystem;
using testing::ChildProgram;
using testing::fileText;
using testing::movedAside;
using testing::ScratchFolder;
using testing::storePath;

// Holds the folder's lock in another process until killed.
class OtherHolder {
 public:
  OtherHolder(const std::string& dir, FolderLock::Mode mode) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const FolderLock lock(dir, mode);
      const char held = lock.state() == FolderLock::State::Held ? 'y' : 'n';
      if (write(ready[1], &held, 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char c = 0;
    held_ = read(ready[0], &c, 1) == 1 && c == 'y';
    close(ready[0]);
  }
  ~OtherHolder() { end(); }
  OtherHolder(const OtherHolder&) = delete;
  OtherHolder& operator=(const OtherHolder&) = delete;
  [[nodiscard]] bool held() const { return held_; }
  void end() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);  // no chance to let go: the lock must go with the process
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

TEST(FolderLock, TheGameExcludesEveryoneWhileReplaysShare) {
  using M = FolderLock::Mode;
  using S = FolderLock::State;
  struct Case {
    const char* what;
    M first, second;
    S then;
  };
  const Case cases[] = {
      {"a game, then another game", M::Exclusive, M::Exclusive, S::InUse},
      {"a game, then a replay", M::Exclusive, M::Shared, S::InUse},
      {"a replay, then a game", M::Shared, M::Exclusive, S::InUse},
      {"a replay, then another replay", M::Shared, M::Shared, S::Held},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    OtherHolder other(dir.path(), c.first);
    ASSERT_TRUE(other.held());
    EXPECT_EQ(FolderLock(dir.path(), c.second).state(), c.then);
    EXPECT_EQ(FolderLock::heldExclusively(dir.path()), c.first == M::Exclusive);
    other.end();
    EXPECT_EQ(FolderLock(dir.path(), c.second).state(), S::Held) << "a killed holder left the folder locked";
  }
}

TEST(FolderLock, AFolderThatCannotBeLockedIsNoReasonToRefuse) {
  ScratchFolder dir;
  std::ofstream(dir.file("a-file")) << "not a folder";
  const FolderLock onAFile(dir.file("a-file"), FolderLock::Mode::Exclusive);
  EXPECT_EQ(onAFile.state(), FolderLock::State::Unlocked);
  // A folder not made yet is made, as the game would, and locked.
  const FolderLock fresh(dir.file("new/deeper"), FolderLock::Mode::Exclusive);
  EXPECT_EQ(fresh.state(), FolderLock::State::Held);
  EXPECT_TRUE(fs::is_directory(dir.file("new/deeper")));
}

// A folder a family has played on: the promotion panel removed, the rating answered, the
// promotion counter at `picked`.
void playedOn(const std::string& dir, double picked) {
  KeyValueStore kv(dir, kSettingsStoreName);
  kv.store("firsttime", false);
  kv.store("puzzleplace", 100.0);
  kv.store("pickedad", picked);
  kv.store("adsactive4", false);
  ASSERT_TRUE(kv.save());
  ASSERT_TRUE(writeRatingState(dir + "/" + kRatingFile, "10"));
}

// What a launch would find: nothing lost of playedOn's values, the counter where `picked` says.
void expectPlayedOn(const std::string& dir, double picked) {
  const auto v = KeyValueStore::readFile(storePath(dir));
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(std::get<bool>(v.at("adsactive4")), false);
  EXPECT_EQ(std::get<bool>(v.at("firsttime")), false);
  EXPECT_EQ(std::get<double>(v.at("pickedad")), picked);
  EXPECT_EQ(fileText(dir + "/" + kRatingFile), "10");
  EXPECT_TRUE(movedAside(dir).empty());
}

double nextPicked(double p) { return p >= 7 ? 1 : p + 1; }

bool waitFor(const std::function<bool()>& done, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

const char* const kRefusal = "is using the data folder";

std::vector<std::string> game(const std::string& dir) { return {WAVELORN_GAME_BINARY, "--data-dir", dir}; }

TEST(OneGamePerFolder, ASecondCopyOfTheGameOrAReplaySaysSoAndTouchesNothing) {
  ScratchFolder dir, logs;
  playedOn(dir.path(), 3);
  ChildProgram first(game(dir.path()), testing::screenlessGame(), logs.file("first"));
  ASSERT_TRUE(waitFor([&] { return FolderLock::heldExclusively(dir.path()) || !first.running(); }, 30));
  ASSERT_TRUE(first.running()) << first.errorText();
  // Its start-up has advanced the counter once and saved.
  ASSERT_TRUE(waitFor(
      [&] {
        const auto v = KeyValueStore::readFile(storePath(dir.path()));
        return v.count("pickedad") && std::get<double>(v.at("pickedad")) == 4;
      },
      30));

  // The second copy shows its dialog until it is answered or closed; closing its window here.
  ChildProgram second(game(dir.path()), testing::screenlessGame(), logs.file("second"));
  ASSERT_TRUE(waitFor([&] { return second.errorText().find(kRefusal) != std::string::npos || !second.running(); }, 30));
  EXPECT_NE(second.errorText().find(dir.path()), std::string::npos) << second.errorText();
  EXPECT_EQ(second.terminate(30), 3);

  ChildProgram replay({WAVELORN_REPLAY_BINARY, "--data-dir", dir.path()}, {}, logs.file("replay"));
  EXPECT_EQ(replay.wait(30), 3);
  EXPECT_NE(replay.errorText().find("the game is open"), std::string::npos) << replay.errorText();

  EXPECT_TRUE(first.running()) << "the first copy must play on";
  EXPECT_EQ(first.terminate(30), 0);
  expectPlayedOn(dir.path(), 4);  // one launch only: the refused copies wrote nothing
  // Once the game has ended, the folder is free for the next one.
  ChildProgram after({WAVELORN_GAME_BINARY, "--data-dir", dir.path(), "--exit-after-first-frame"},
                     testing::screenlessGame(), logs.file("after"));
  EXPECT_EQ(after.wait(30), 0) << after.errorText();
  expectPlayedOn(dir.path(), 5);
}

TEST(OneGamePerFolder, TwoGamesStartedAtOnceTenTimesPlayOneAtATime) {
  ScratchFolder dir, logs;
  double picked = 3;
  playedOn(dir.path(), picked);
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string n = std::to_string(round);
    ChildProgram a(game(dir.path()), testing::screenlessGame(), logs.file("a" + n));
    ChildProgram b(game(dir.path()), testing::screenlessGame(), logs.file("b" + n));
    auto refused = [](const ChildProgram& p) { return p.errorText().find(kRefusal) != std::string::npos; };
    ASSERT_TRUE(waitFor([&] { return refused(a) || refused(b) || !a.running() || !b.running(); }, 30));
    ASSERT_TRUE(a.running() || refused(a)) << a.errorText();
    ASSERT_TRUE(b.running() || refused(b)) << b.errorText();
    EXPECT_NE(refused(a), refused(b)) << "exactly one of the two must refuse";
    // The one playing gets to its title (its start-up saved) before both are closed.
    picked = nextPicked(picked);
    ASSERT_TRUE(waitFor(
        [&] {
          const auto v = KeyValueStore::readFile(storePath(dir.path()));
          return v.count("pickedad") && std::get<double>(v.at("pickedad")) == picked;
        },
        30));
    const int statusA = a.terminate(30), statusB = b.terminate(30);
    EXPECT_EQ(statusA, refused(a) ? 3 : 0);
    EXPECT_EQ(statusB, refused(b) ? 3 : 0);
    expectPlayedOn(dir.path(), picked);
  }
}

// The settings member of a dump line.
std::string dumpedSettings(const std::string& dump) {
  const std::size_t at = dump.find("\"settings\":{");
  if (at == std::string::npos) return {};
  return dump.substr(at, dump.find('}', at) - at + 1);
}

TEST(OneGamePerFolder, TwoReplaysAtOnceTwentyTimesLoseNothing) {
  ScratchFolder dir, logs;
  playedOn(dir.path(), 3);
  {
    // A visit to puzzle 1 and back: the title saves on leaving, start-up saved before.
    std::ofstream(logs.file("script")) << "ms 5600\npress 100 143\nrelease 100 143\nms 1500\n"
                                          "key back\nms 1500\ndump\n";
  }
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::vector<std::string> args = {WAVELORN_REPLAY_BINARY, "--data-dir", dir.path(), logs.file("script")};
    ChildProgram a(args, {}, logs.file("a.err"), "/dev/null", logs.file("a.out"));
    ChildProgram b(args, {}, logs.file("b.err"), "/dev/null", logs.file("b.out"));
    EXPECT_EQ(a.wait(60), 0) << a.errorText();
    EXPECT_EQ(b.wait(60), 0) << b.errorText();
    for (const char* out : {"a.out", "b.out"}) {
      const std::string settings = dumpedSettings(fileText(logs.file(out)));
      EXPECT_NE(settings.find("\"adsactive4\":false"), std::string::npos) << out << ": " << settings;
      EXPECT_NE(settings.find("\"firsttime\":false"), std::string::npos) << out << ": " << settings;
    }
    const auto v = KeyValueStore::readFile(storePath(dir.path()));
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(std::get<bool>(v.at("adsactive4")), false);
    EXPECT_EQ(std::get<bool>(v.at("firsttime")), false);
    const double p = std::get<double>(v.at("pickedad"));
    EXPECT_TRUE(p >= 1 && p <= 7) << p;
    EXPECT_EQ(fileText(dir.file(kRatingFile)), "10");
    EXPECT_TRUE(movedAside(dir.path()).empty());
    EXPECT_FALSE(fs::exists(dir.file(std::string(kRatingFile) + ".tmp")));
  }
}

}  // namespace
}  // namespace wl
