// Named persistent key-value stores on SQLite, kept in the documents folder.
//
// Values written are held in memory until save(), which writes them all in one transaction, so
// a process killed mid-save, or a device that loses power, leaves either the old or the new
// values on disk. A save that returned true survives a power cut that follows it. In the browser
// the folder is in memory and reaches lasting storage whole, after a save, so there the journal
// is kept in memory and nothing is synced.
//
// Opening rolls back a save that was cut off (SQLite's hot journal) and waits a few seconds for
// another program's save to end. A file is moved aside only when SQLite itself finds it is not a
// database or is damaged (or something that is no file at all stands in its place), under a name
// no earlier one took ("settings.db.corrupt", then "settings.db.corrupt-2", ...), and the store
// starts empty. A store that cannot be read for any other reason (busy beyond the wait, a folder
// that refuses access) is left as it is: the game plays on from defaults in memory, and saves
// are refused for the rest of the run, so that nothing held on disk is ever overwritten by them.
//
// The connection a save opens is kept for the next one, so that a save does not open the file and
// read its schema again each time; it holds no lock between saves. It is opened afresh after a
// save that failed, when the file at the path is no longer the one it opened (moved aside,
// removed, replaced), and in a forked child, which never touches its parent's connection.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace wl {

using StoreValue = std::variant<bool, double, std::string>;

class KeyValueStore {
 public:
  // Opens (or creates) "<dir>/<name>.db".
  KeyValueStore(const std::string& dir, const std::string& name);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  void storeIfNew(const std::string& key, StoreValue v);
  void store(const std::string& key, StoreValue v);
  [[nodiscard]] std::optional<StoreValue> retrieve(const std::string& key) const;
  // Makes every value written so far lasting. False when the disk refused it, or when the store
  // on disk could not be read at opening (saving would overwrite what it holds).
  bool save();

  [[nodiscard]] const std::map<std::string, StoreValue>& values() const { return values_; }
  [[nodiscard]] const std::string& path() const { return path_; }
  // Where a damaged file was moved at opening; empty when none was.
  [[nodiscard]] const std::string& movedAsideTo() const { return movedAside_; }

  // Reads the values on disk without keeping the database open (what a new launch would see:
  // a cut-off save is rolled back first). Moves nothing aside; empty when nothing is readable.
  static std::map<std::string, StoreValue> readFile(const std::string& path);
  static std::string fileName(const std::string& name) { return name + ".db"; }

  // How long opening and saving wait for another program's save to end.
  static constexpr int kBusyWaitMs = 3000;

 private:
  void load();
  // The kept connection, opened (again) when there is none or it no longer fits; nullptr when the
  // file cannot be opened.
  sqlite3* connection();
  [[nodiscard]] bool stillFits() const;
  void disconnect();
  std::string path_;
  sqlite3* db_ = nullptr;
  long owner_ = 0;  // the process that opened db_
  std::uint64_t device_ = 0, inode_ = 0;
  std::map<std::string, StoreValue> values_;
  std::string movedAside_;
  bool writable_ = true;
};

}  // namespace wl
