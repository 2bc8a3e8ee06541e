#include "engine/kvstore.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace wl {

namespace {

namespace fs = std::filesystem;

std::string encode(const StoreValue& v, std::string& type) {
  if (const bool* b = std::get_if<bool>(&v)) {
    type = "b";
    return *b ? "1" : "0";
  }
  if (const double* d = std::get_if<double>(&v)) {
    type = "n";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", *d);
    return buf;
  }
  type = "s";
  return std::get<std::string>(v);
}

std::optional<StoreValue> decode(const std::string& type, const std::string& text) {
  if (type == "b") return StoreValue{text == "1"};
  if (type == "n") {
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    return StoreValue{d};
  }
  if (type == "s") return StoreValue{text};
  return std::nullopt;
}

// Opens read-only and reads every row; false when the file is not a readable store.
bool readAll(const std::string& path, std::map<std::string, StoreValue>& out) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;  // nothing stored yet is not an error
  if (!fs::is_regular_file(path, ec)) return false;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &st, nullptr) == SQLITE_OK;
  while (ok) {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      ok = false;
      break;
    }
    auto col = [st](int i) {
      const unsigned char* t = sqlite3_column_text(st, i);
      return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    if (auto v = decode(col(1), col(2))) out[col(0)] = *v;
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return ok;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string dir, std::string name) : path_(dir + "/" + fileName(name)) { load(); }

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::load() {
  std::map<std::string, StoreValue> vals;
  if (readAll(path_, vals)) {
    values_ = std::move(vals);
    return;
  }
  // Unreadable: keep the damaged file for a human to look at and start afresh.
  std::error_code ec;
  fs::rename(path_, path_ + ".corrupt", ec);
  if (ec) fs::remove_all(path_, ec);
  values_.clear();
}

void KeyValueStore::storeIfNew(const std::string& key, StoreValue v) {
  if (!values_.count(key)) values_[key] = std::move(v);
}

void KeyValueStore::store(const std::string& key, StoreValue v) { values_[key] = std::move(v); }

std::optional<StoreValue> KeyValueStore::retrieve(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool KeyValueStore::save() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, 500);
  bool ok = sqlite3_exec(db,
                         "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                         "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL);"
                         "BEGIN IMMEDIATE; DELETE FROM kv;",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_stmt* st = nullptr;
  if (ok) ok = sqlite3_prepare_v2(db, "INSERT INTO kv(key, type, value) VALUES(?, ?, ?)", -1, &st, nullptr) == SQLITE_OK;
  for (auto it = values_.begin(); ok && it != values_.end(); ++it) {
    std::string type;
    const std::string text = encode(it->second, type);
    sqlite3_bind_text(st, 1, it->first.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, type.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, text.c_str(), -1, SQLITE_TRANSIENT);
    ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ok;
}

std::map<std::string, StoreValue> KeyValueStore::readFile(const std::string& path) {
  std::map<std::string, StoreValue> vals;
  if (!readAll(path, vals)) vals.clear();
  return vals;
}

}  // namespace wl
