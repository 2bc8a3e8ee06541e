// What the settings store does with what it finds on disk: another program in the middle of a
// save is waited for, a file SQLite finds damaged is moved aside under a name of its own (never
// over one kept from before), and anything SQLite can open is never moved.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/kvstore.h"
#include "shell/settings.h"
#include "tests/reliability/numbered_saves.h"

namespace wl {
namespace {

namespace fs = std::filesystem;
using testing::fileText;
using testing::movedAside;
using testing::saveNumber;
using testing::ScratchFolder;
using testing::storePath;
using testing::writeSave;

void saveNumbered(const std::string& dir, long i) {
  KeyValueStore kv(dir, kSettingsStoreName);
  writeSave(i, kv);
  ASSERT_TRUE(kv.save());
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Another program with the store locked in the middle of its own save: it writes save
// `writes` in a transaction held open for `holdMs`, then commits it or takes it back.
class OtherProgramSaving {
 public:
  OtherProgramSaving(const std::string& dir, long writes, int holdMs, bool commits) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      sqlite3* db = nullptr;
      sqlite3_open_v2(storePath(dir).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
      const long i = writes;
      const std::string sql = "BEGIN EXCLUSIVE; DELETE FROM kv; INSERT INTO kv VALUES ('puzzleplace', 'n', '" +
                              std::to_string(-i) + "'), ('pickedad', 'n', '" + std::to_string(i % 7 + 1) +
                              "'), ('firsttime', 'b', '" + (i % 2 == 0 ? "1" : "0") + "'), ('adsactive4', 'b', '" +
                              (i % 3 == 0 ? "1" : "0") + "');";
      if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(1);
      if (write(ready[1], "x", 1) != 1) _exit(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
      sqlite3_exec(db, commits ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(0);
    }
    close(ready[1]);
    char c = 0;
    locked_ = read(ready[0], &c, 1) == 1;  // returns once the lock is held
    close(ready[0]);
  }
  ~OtherProgramSaving() { finish(); }
  OtherProgramSaving(const OtherProgramSaving&) = delete;
  OtherProgramSaving& operator=(const OtherProgramSaving&) = delete;
  [[nodiscard]] bool locked() const { return locked_; }
  bool finish() {
    if (pid_ <= 0) return false;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t pid_ = -1;
  bool locked_ = false;
};

TEST(StoreRecovery, ALaunchWaitsForAnotherProgramsSaveOfTwoSeconds) {
  ScratchFolder dir;
  saveNumbered(dir.path(), 1);
  OtherProgramSaving other(dir.path(), 2, 2000, true);
  ASSERT_TRUE(other.locked());
  KeyValueStore kv(dir.path(), kSettingsStoreName);  // waits for the other's commit
  EXPECT_EQ(saveNumber(kv.values()), 2);
  EXPECT_TRUE(kv.movedAsideTo().empty());
  EXPECT_TRUE(other.finish());
  writeSave(3, kv);
  EXPECT_TRUE(kv.save());
  EXPECT_EQ(saveNumber(KeyValueStore::readFile(storePath(dir.path()))), 3);
  EXPECT_TRUE(movedAside(dir.path()).empty());
}

TEST(StoreRecovery, ASaveWaitsForAnotherProgramsSaveOfTwoSeconds) {
  ScratchFolder dir;
  saveNumbered(dir.path(), 1);
  KeyValueStore kv(dir.path(), kSettingsStoreName);
  ASSERT_EQ(saveNumber(kv.values()), 1);
  OtherProgramSaving other(dir.path(), 2, 2000, false);
  ASSERT_TRUE(other.locked());
  writeSave(3, kv);
  EXPECT_TRUE(kv.save());
  EXPECT_TRUE(other.finish());
  EXPECT_EQ(saveNumber(KeyValueStore::readFile(storePath(dir.path()))), 3);
}

// Locked for longer than a launch waits: the launch plays on from defaults in memory, but its
// saves must not overwrite what the store holds, and nothing is moved aside.
TEST(StoreRecovery, AStoreLockedBeyondTheWaitIsLeftAloneNotReplaced) {
  ScratchFolder dir;
  saveNumbered(dir.path(), 1);
  OtherProgramSaving other(dir.path(), 2, KeyValueStore::kBusyWaitMs + 1500, false);
  ASSERT_TRUE(other.locked());
  KeyValueStore kv(dir.path(), kSettingsStoreName);
  EXPECT_TRUE(kv.values().empty());
  EXPECT_TRUE(kv.movedAsideTo().empty());
  writeSave(3, kv);
  EXPECT_FALSE(kv.save()) << "a store that was never read must not be saved over";
  EXPECT_TRUE(other.finish());
  EXPECT_EQ(saveNumber(KeyValueStore::readFile(storePath(dir.path()))), 1);
  EXPECT_TRUE(movedAside(dir.path()).empty());
}

// Bytes of a store SQLite will not take: each kind of damage it reports.
struct Damage {
  const char* what;
  std::function<void(const std::string& dbPath)> spoil;
};

std::string storeBytes(long i) {
  ScratchFolder d;
  KeyValueStore kv(d.path(), kSettingsStoreName);
  writeSave(i, kv);
  if (!kv.save()) return {};
  return fileText(storePath(d.path()));
}

const Damage kDamage[] = {
    {"not a database (random bytes)", [](const std::string& p) { writeBytes(p, std::string(5000, '\x5a')); }},
    {"a header that is not SQLite's",
     [](const std::string& p) {
       std::string b = storeBytes(1);
       b.replace(0, 16, "Not a database!!");
       writeBytes(p, b);
     }},
    {"the table's page overwritten (SQLite: corrupt)",
     [](const std::string& p) {
       std::string b = storeBytes(1);
       const std::size_t page = 4096;
       for (std::size_t i = page + 8; i < 2 * page && i < b.size(); ++i) b[i] = static_cast<char>(i * 37);
       writeBytes(p, b);
     }},
    {"cut short in the middle of a page",
     [](const std::string& p) {
       std::string b = storeBytes(1);
       writeBytes(p, b.substr(0, 4096 + 1000));
     }},
    {"a folder in its place", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
};

TEST(StoreRecovery, DamageIsMovedAsideUnderANewNameKeepingOlderOnes) {
  for (const Damage& d : kDamage) {
    SCOPED_TRACE(d.what);
    ScratchFolder dir;
    const std::string db = storePath(dir.path());
    // Kept from earlier damage: a file and a folder under the first two names.
    writeBytes(db + ".corrupt", "an older damaged store");
    fs::create_directories(db + ".corrupt-2");
    writeBytes(db + ".corrupt-2/inside", "older still");
    d.spoil(db);
    const std::string damaged = fs::is_regular_file(db) ? fileText(db) : "";
    {
      KeyValueStore kv(dir.path(), kSettingsStoreName);
      EXPECT_EQ(kv.movedAsideTo(), db + ".corrupt-3");
      EXPECT_TRUE(kv.values().empty());
      writeSave(4, kv);
      EXPECT_TRUE(kv.save());
    }
    EXPECT_EQ(fileText(db + ".corrupt"), "an older damaged store");
    EXPECT_EQ(fileText(db + ".corrupt-2/inside"), "older still");
    if (!damaged.empty()) {
      EXPECT_EQ(fileText(db + ".corrupt-3"), damaged);
    }
    EXPECT_EQ(saveNumber(KeyValueStore::readFile(db)), 4);
    // Damaged again: the next free name, the three before untouched.
    fs::remove_all(db);
    d.spoil(db);
    KeyValueStore again(dir.path(), kSettingsStoreName);
    EXPECT_EQ(again.movedAsideTo(), db + ".corrupt-4");
    EXPECT_EQ(movedAside(dir.path()).size(), 4u);
    EXPECT_EQ(fileText(db + ".corrupt"), "an older damaged store");
  }
}

// Files SQLite opens without complaint, though they hold no values of ours (or a few odd
// ones): read as they are, never moved aside, and saved into.
TEST(StoreRecovery, NothingSQLiteCanOpenIsMovedAside) {
  struct Case {
    const char* what;
    std::function<void(const std::string& dbPath)> make;
    std::size_t valuesRead;
  };
  auto sql = [](const std::string& p, const char* statements) {
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(db, statements, nullptr, nullptr, nullptr);
    sqlite3_close(db);
  };
  const Case cases[] = {
      {"an empty file (a first save cut off before it began)", [](const std::string& p) { writeBytes(p, ""); }, 0},
      {"a database without the store's table",
       [&](const std::string& p) { sql(p, "CREATE TABLE other(x); INSERT INTO other VALUES (42);"); }, 0},
      {"a database in the middle of another program's first save (its journal not yet hot)",
       [&](const std::string& p) {
         writeBytes(p, "");
         writeBytes(p + "-journal", std::string(512, '\0'));
       },
       0},
      {"values of a kind the store does not know",
       [&](const std::string& p) {
         sql(p,
             "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL);"
             "INSERT INTO kv VALUES ('pickedad', 'n', '3'), ('future', 'x', 'y'), ('bad', 'n', 'abc');");
       },
       1},
      {"a store left in write-ahead-log mode",
       [&](const std::string& p) {
         sql(p,
             "PRAGMA journal_mode=WAL;"
             "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL);"
             "INSERT INTO kv VALUES ('pickedad', 'n', '3');");
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    const std::string db = storePath(dir.path());
    c.make(db);
    KeyValueStore kv(dir.path(), kSettingsStoreName);
    EXPECT_TRUE(kv.movedAsideTo().empty());
    EXPECT_TRUE(movedAside(dir.path()).empty());
    EXPECT_EQ(kv.values().size(), c.valuesRead);
    writeSave(5, kv);
    EXPECT_TRUE(kv.save());
    EXPECT_EQ(saveNumber(KeyValueStore::readFile(db)), 5);
  }
}

}  // namespace
}  // namespace wl
