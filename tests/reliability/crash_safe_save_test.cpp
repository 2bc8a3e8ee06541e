// A process killed at any moment while it saves the settings or writes "rating.data" leaves
// the old values or the new ones, never a mix, and never a file the next launch can't use.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/kvstore.h"
#include "shell/settings.h"
#include "tests/support/fake_scene.h"
#include "tools/replay/session.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

std::string tempDir() {
  std::string t = (fs::temp_directory_path() / "wavelorn-crash-XXXXXX").string();
  return mkdtemp(t.data());
}

// The values of save number i; a consistent store holds all four of one i.
void valuesOf(long i, KeyValueStore& kv) {
  kv.store("puzzleplace", static_cast<double>(-i));
  kv.store("pickedad", static_cast<double>(i % 7 + 1));
  kv.store("firsttime", i % 2 == 0);
  kv.store("adsactive4", i % 3 == 0);
}

bool consistent(const std::map<std::string, StoreValue>& v) {
  if (v.empty()) return true;  // killed before the first save finished
  if (v.size() != 4) return false;
  const auto* place = std::get_if<double>(&v.at("puzzleplace"));
  const auto* picked = std::get_if<double>(&v.at("pickedad"));
  const auto* first = std::get_if<bool>(&v.at("firsttime"));
  const auto* ads = std::get_if<bool>(&v.at("adsactive4"));
  if (!place || !picked || !first || !ads) return false;
  const long i = static_cast<long>(-*place);
  return *picked == static_cast<double>(i % 7 + 1) && *first == (i % 2 == 0) && *ads == (i % 3 == 0);
}

[[noreturn]] void saveForever(const std::string& dir) {
  const char* states[] = {"0", "1", "2", "10"};
  for (long i = 0;; ++i) {
    KeyValueStore kv(dir, kSettingsStoreName);
    valuesOf(i, kv);
    kv.save();
    // The rating file is written the way the game writes it: a temporary, then a rename.
    const std::string tmp = dir + "/rating.data.tmp";
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out << states[i % 4];
    }
    std::rename(tmp.c_str(), (dir + "/rating.data").c_str());
  }
}

TEST(CrashSafeSaves, KilledAtRandomPointsAThousandTimes) {
  const std::string dir = tempDir();
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> wait(0, 4000);  // microseconds
  int killed = 0;
  for (int round = 0; round < 1000; ++round) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) saveForever(dir);
    std::this_thread::sleep_for(std::chrono::microseconds(wait(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    killed += WIFSIGNALED(status) ? 1 : 0;

    const auto values = KeyValueStore::readFile(dir + "/" + KeyValueStore::fileName(kSettingsStoreName));
    ASSERT_TRUE(consistent(values)) << "round " << round;
    std::ifstream in(dir + "/rating.data", std::ios::binary);
    if (in) {
      std::ostringstream s;
      s << in.rdbuf();
      const std::string st = s.str();
      ASSERT_TRUE(st == "0" || st == "1" || st == "2" || st == "10") << "round " << round << ": '" << st << "'";
    }
  }
  EXPECT_EQ(killed, 1000);
  // A launch after the last kill works from what is on disk.
  {
    SessionOptions o;
    o.dataDir = dir;
    ReplaySession s(o);
    testing::useEmptyScene(s.app(), "title");
    s.ms(5600);
    EXPECT_EQ(s.currentScene(), "title");
    EXPECT_EQ(KeyValueStore::readFile(dir + "/" + KeyValueStore::fileName(kSettingsStoreName)).size(), 4u);
  }
  fs::remove_all(dir);
}

// A disk that refuses to grow: writes fail part way, as on a full disk.
TEST(CrashSafeSaves, AFullDiskLosesNothingAlreadySaved) {
  const std::string dir = tempDir();
  {
    KeyValueStore kv(dir, kSettingsStoreName);
    valuesOf(5, kv);
    ASSERT_TRUE(kv.save());
  }
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim{0, 0};  // no file may grow: every new byte fails
    setrlimit(RLIMIT_FSIZE, &lim);
    KeyValueStore kv(dir, kSettingsStoreName);
    valuesOf(6, kv);
    kv.store("padding", std::string(200000, 'x'));
    const bool saved = kv.save();
    _exit(saved ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a save that could not be written must report failure";
  const auto values = KeyValueStore::readFile(dir + "/" + KeyValueStore::fileName(kSettingsStoreName));
  EXPECT_TRUE(consistent(values));
  EXPECT_EQ(std::get<double>(values.at("puzzleplace")), -5);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace wl
