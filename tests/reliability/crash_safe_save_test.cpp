// A process killed at any moment while it saves the settings or writes "rating.data", or a
// device losing power at any step of a save, leaves the last save made or the one under way,
// whole: never a mix, never an empty store once something was saved, never a store moved aside.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/kvstore.h"
#include "shell/rating.h"
#include "shell/settings.h"
#include "tests/reliability/cutting_vfs.h"
#include "tests/reliability/numbered_saves.h"
#include "tests/support/fake_scene.h"
#include "tools/replay/session.h"

namespace wl {
namespace {

namespace fs = std::filesystem;
using testing::fileText;
using testing::movedAside;
using testing::saveNumber;
using testing::ScratchFolder;
using testing::storePath;
using testing::writeSave;

const char* const kStates[] = {"0", "1", "2", "10"};

// What the saving child tells its parent each time a write has finished.
struct Done {
  long index;
  int what;  // 0: the settings saved, 1: the rating state written
};

// A launch after another, for ever, from save number `first` on: the store opened (rolling back
// whatever the last kill left), save i written, then the rating state, as the game does both.
[[noreturn]] void saveForever(const std::string& dir, long first, int report) {
  for (long i = first;; ++i) {
    KeyValueStore kv(dir, kSettingsStoreName);
    writeSave(i, kv);
    if (kv.save()) {
      const Done d{i, 0};
      if (write(report, &d, sizeof d) != sizeof d) _exit(1);
    }
    if (writeRatingState(dir + "/" + kRatingFile, kStates[i % 4])) {
      const Done d{i, 1};
      if (write(report, &d, sizeof d) != sizeof d) _exit(1);
    }
  }
}

TEST(CrashSafeSaves, KilledAtRandomPointsAThousandTimes) {
  ScratchFolder dir;
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> wait(0, 4000);  // microseconds
  std::optional<long> held;                          // the save on disk after the round before
  std::string rating;                                // the rating state on disk after the round before ("" = none yet)
  int killed = 0;
  for (int round = 0; round < 1000; ++round) {
    const long first = round * 100000L;  // each round's saves are numbered apart
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(report[0]);
      saveForever(dir.path(), first, report[1]);
    }
    close(report[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(wait(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    killed += WIFSIGNALED(status) ? 1 : 0;
    std::optional<long> saved, rated;  // the last of each the child finished
    Done d{};
    while (read(report[0], &d, sizeof d) == sizeof d) (d.what == 0 ? saved : rated) = d.index;
    close(report[0]);

    const auto values = KeyValueStore::readFile(storePath(dir.path()));
    const std::optional<long> now = saveNumber(values);
    if (saved) {
      // A save reported made is there, or the next one, finished just before the kill.
      ASSERT_TRUE(now == *saved || now == *saved + 1) << "round " << round << ": save " << *saved << " was lost";
    } else if (held) {
      ASSERT_TRUE(now == held || now == first) << "round " << round << ": save " << *held << " was lost";
    } else {
      ASSERT_TRUE(values.empty() || now == first) << "round " << round;  // nothing was saved yet
    }
    held = values.empty() ? held : now;
    ASSERT_TRUE(movedAside(dir.path()).empty()) << "round " << round << ": a readable store was moved aside";

    const bool hasState = fs::exists(dir.file(kRatingFile));
    const std::string state = hasState ? fileText(dir.file(kRatingFile)) : "";
    if (rated) {
      ASSERT_TRUE(state == kStates[*rated % 4] || state == kStates[(*rated + 1) % 4])
          << "round " << round << ": '" << state << "'";
    } else {
      ASSERT_TRUE(state == rating || state == kStates[first % 4]) << "round " << round << ": '" << state << "'";
    }
    rating = state;
  }
  EXPECT_EQ(killed, 1000);
  // A launch after the last kill works from what is on disk.
  {
    SessionOptions o;
    o.dataDir = dir.path();
    ReplaySession s(o);
    testing::useEmptyScene(s.app(), "title");
    s.ms(5600);
    EXPECT_EQ(s.currentScene(), "title");
    EXPECT_EQ(KeyValueStore::readFile(storePath(dir.path())).size(), 4u);
    EXPECT_TRUE(movedAside(dir.path()).empty());
  }
}

// Reads the store as a new launch would, from a copy, so that the next launch meets the files
// exactly as the cut left them (reading rolls a leftover journal back).
std::map<std::string, StoreValue> readACopy(const std::string& dir) {
  ScratchFolder copy;
  for (const char* name : {"settings.db", "settings.db-journal"}) {
    std::error_code ec;
    if (fs::exists(dir + "/" + name)) fs::copy_file(dir + "/" + name, copy.file(name), ec);
  }
  return KeyValueStore::readFile(storePath(copy.path()));
}

// One launch's work on the store (opening it, then saving save `next`) in a child cut before
// its step number `step`; the child's exit status.
int launchCutAt(const std::string& dir, long step, testing::Cut how, long next) {
  const pid_t pid = fork();
  if (pid == 0) {
    testing::installCuttingVfs(step, how);
    KeyValueStore kv(dir, kSettingsStoreName);
    writeSave(next, kv);
    if (!kv.save()) _exit(1);
    testing::cutAfterward();
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CrashSafeSaves, CutAtEveryStepOfALaunchKilledOrByPowerLoss) {
  for (const testing::Cut how : {testing::Cut::Kill, testing::Cut::PowerLoss}) {
    SCOPED_TRACE(how == testing::Cut::Kill ? "killed" : "power lost");
    ScratchFolder dir;
    {
      KeyValueStore kv(dir.path(), kSettingsStoreName);
      writeSave(1, kv);
      ASSERT_TRUE(kv.save());
    }
    long held = 1;
    bool finished = false;
    long step = 0;
    // Each cut comes one step later than the one before, until a launch gets through: the
    // launches in between start from whatever the cut before left (a journal to roll back, too).
    for (; !finished && step < 1000; ++step) {
      const long next = step + 2;
      const int status = launchCutAt(dir.path(), step, how, next);
      ASSERT_TRUE(status == testing::kCutMidway || status == testing::kCutAfterward)
          << "step " << step << ": the launch failed (" << status << ")";
      const std::optional<long> now = saveNumber(readACopy(dir.path()));
      ASSERT_TRUE(now.has_value()) << "step " << step << ": the store lost its values";
      if (status == testing::kCutAfterward) {
        EXPECT_EQ(*now, next) << "a save that was made was undone by the cut after it";
        finished = true;
      } else {
        ASSERT_TRUE(*now == held || *now == next) << "step " << step << ": holds save " << *now;
      }
      held = *now;
      ASSERT_TRUE(movedAside(dir.path()).empty()) << "step " << step;
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(step, 10) << "a launch takes more steps on disk than that";
    KeyValueStore kv(dir.path(), kSettingsStoreName);
    EXPECT_EQ(saveNumber(kv.values()), held);
    EXPECT_TRUE(kv.movedAsideTo().empty());
  }
}

// A save cut off once its journal is complete leaves it "hot": the next launch rolls it back,
// finds the save before, and moves nothing aside.
TEST(CrashSafeSaves, AStoreLeftWithAHotJournalIsRolledBackNotDiscarded) {
  int journalsLeft = 0, rewrittenStores = 0;
  for (long step = 0; step < 1000; ++step) {
    ScratchFolder dir;
    {
      KeyValueStore kv(dir.path(), kSettingsStoreName);
      writeSave(1, kv);
      ASSERT_TRUE(kv.save());
    }
    const std::string before = fileText(storePath(dir.path()));
    if (launchCutAt(dir.path(), step, testing::Cut::Kill, 2) == testing::kCutAfterward) break;
    const std::string journal = storePath(dir.path()) + "-journal";
    // SQLite writes the journal's first byte last: until then the journal is not "hot" and a
    // reader passes it by.
    const std::string left = fs::exists(journal) ? fileText(journal) : "";
    if (left.empty() || left[0] == 0) continue;
    SCOPED_TRACE("cut before step " + std::to_string(step));
    ++journalsLeft;
    rewrittenStores += fileText(storePath(dir.path())) != before ? 1 : 0;
    KeyValueStore kv(dir.path(), kSettingsStoreName);
    EXPECT_EQ(saveNumber(kv.values()), 1);
    EXPECT_TRUE(kv.movedAsideTo().empty());
    EXPECT_TRUE(movedAside(dir.path()).empty());
    EXPECT_FALSE(fs::exists(journal)) << "the journal was not rolled back";
    writeSave(3, kv);
    EXPECT_TRUE(kv.save());
    EXPECT_EQ(saveNumber(KeyValueStore::readFile(storePath(dir.path()))), 3);
  }
  EXPECT_GT(journalsLeft, 0);
  EXPECT_GT(rewrittenStores, 0) << "no cut came after the store's own file was partly rewritten";
}

// A disk that refuses to grow: writes fail part way, as on a full disk.
TEST(CrashSafeSaves, AFullDiskLosesNothingAlreadySaved) {
  ScratchFolder dir;
  {
    KeyValueStore kv(dir.path(), kSettingsStoreName);
    writeSave(5, kv);
    ASSERT_TRUE(kv.save());
  }
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim{0, 0};  // no file may grow: every new byte fails
    setrlimit(RLIMIT_FSIZE, &lim);
    KeyValueStore kv(dir.path(), kSettingsStoreName);
    writeSave(6, kv);
    kv.store("padding", std::string(200000, 'x'));
    const bool saved = kv.save();
    _exit(saved ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a save that could not be written must report failure";
  EXPECT_EQ(saveNumber(KeyValueStore::readFile(storePath(dir.path()))), 5);
  EXPECT_TRUE(movedAside(dir.path()).empty());
}

}  // namespace
}  // namespace wl
