// Named persistent key-value stores on SQLite, kept in the documents folder.
//
// Values written are held in memory until save(), which writes them all in one transaction, so
// a process killed mid-save leaves either the old or the new values on disk. A database that
// cannot be read (corrupt, not a database, a directory in its place) is moved aside and the
// store starts empty; a folder that cannot be written keeps the values in memory only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace wl {

using StoreValue = std::variant<bool, double, std::string>;

class KeyValueStore {
 public:
  // Opens (or creates) "<dir>/<name>.db".
  KeyValueStore(std::string dir, std::string name);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  void storeIfNew(const std::string& key, StoreValue v);
  void store(const std::string& key, StoreValue v);
  [[nodiscard]] std::optional<StoreValue> retrieve(const std::string& key) const;
  // Makes every value written so far lasting. False when the disk refused it.
  bool save();

  [[nodiscard]] const std::map<std::string, StoreValue>& values() const { return values_; }
  [[nodiscard]] const std::string& path() const { return path_; }

  // Reads the values on disk without keeping the database open (what a new launch would see).
  static std::map<std::string, StoreValue> readFile(const std::string& path);
  static std::string fileName(const std::string& name) { return name + ".db"; }

 private:
  void load();
  std::string path_;
  std::map<std::string, StoreValue> values_;
};

}  // namespace wl
