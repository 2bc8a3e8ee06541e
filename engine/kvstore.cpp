#include "engine/kvstore.h"

#include <errno.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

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

// What opening found on disk.
enum class Found {
  Values,      // a store (perhaps empty), read whole
  Nothing,     // no file yet
  Damaged,     // not a database, or one SQLite finds corrupt, or no file at all in its place
  Unreadable,  // present but out of reach now (busy, refused, an I/O error): left alone
};

Found verdict(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Found::Damaged : Found::Unreadable;
}

std::string columnText(sqlite3_stmt* st, int i) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
  return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(st, i))) : std::string();
}

// SQLite's own look at every page of the file; anything but "ok" means the file is damaged.
Found quickCheck(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
  Found found = Found::Unreadable;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
      found = columnText(st, 0) == "ok" ? Found::Values : Found::Damaged;
    else
      found = verdict(rc);
  } else {
    found = verdict(rc);
  }
  sqlite3_finalize(st);
  return found;
}

bool hasTable(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  bool found = false;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'", -1, &st, nullptr) ==
      SQLITE_OK)
    found = sqlite3_step(st) == SQLITE_ROW;
  sqlite3_finalize(st);
  return found;
}

Found readRows(sqlite3* db, std::map<std::string, StoreValue>& out) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(st);
    // A database without the table is an empty store (a first save cut off before it began).
    return rc == SQLITE_ERROR && !hasTable(db) ? Found::Values : verdict(rc);
  }
  Found found = Found::Values;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (auto v = decode(columnText(st, 1), columnText(st, 2))) out[columnText(st, 0)] = *v;
  }
  if (rc != SQLITE_DONE) found = verdict(rc);
  sqlite3_finalize(st);
  return found;
}

// Opens read-write, so that SQLite rolls back a save that was cut off (a read-only connection
// cannot, and would take the store for unreadable), and reads every row.
Found readAll(const std::string& path, std::map<std::string, StoreValue>& out) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return Found::Nothing;
  if (ec) return Found::Unreadable;
  // A folder or a pipe in its place is nothing SQLite could open (a pipe would never answer).
  if (status.type() != fs::file_type::regular) return Found::Damaged;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return verdict(rc);
  }
  sqlite3_busy_timeout(db, KeyValueStore::kBusyWaitMs);
  Found found = quickCheck(db);
  if (found == Found::Values) found = readRows(db, out);
  sqlite3_close(db);
  if (found != Found::Values) out.clear();
  return found;
}

// Renames without ever replacing what already has the new name; the error number, 0 when moved.
int renameAside(const std::string& from, const std::string& to) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // A file system without that guarantee: the name is checked free just before.
  std::error_code ec;
  if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) return EEXIST;
  fs::rename(from, to, ec);
  return ec ? ec.value() : 0;
}

bool nameTaken(const std::string& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Moves a damaged store, and SQLite's side files with it, to the first "<path>.corrupt[-N]" that
// nothing holds yet, so that an older damaged file kept for a look is never overwritten.
// The new name, or empty when the file could not be moved.
std::string moveAside(const std::string& path) {
  const char* sideFiles[] = {"-journal", "-wal"};
  for (int n = 1; n <= 1000; ++n) {
    std::string to = path + ".corrupt";
    if (n > 1) to.append(1, '-').append(std::to_string(n));
    if (nameTaken(to) || nameTaken(to + sideFiles[0]) || nameTaken(to + sideFiles[1])) continue;
    const int err = renameAside(path, to);
    if (err == EEXIST || err == ENOTEMPTY) continue;  // taken meanwhile
    if (err != 0) return {};
    for (const char* side : sideFiles) {
      if (nameTaken(path + side)) renameAside(path + side, to + side);
    }
    std::error_code ec;
    fs::remove(path + "-shm", ec);  // shared memory of a reader, rebuilt by the next one
    return to;
  }
  return {};
}

#ifdef __EMSCRIPTEN__
// The browser's folder is in memory, and what lasts is the copy the page takes of it between two
// passes of the game, written to its storage in one transaction. A save is over within one pass,
// so that copy never holds a journal nor a file caught half-written: a journal file there is only
// files to create, fill and delete on every save, and a sync does nothing. The journal in memory
// still rolls back a save that fails.
constexpr const char* kJournal = "PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF;";
#else
// A rollback journal, not a write-ahead log: a log only adds files. EXTRA syncs the folder after
// the journal is deleted, which is the moment a save is made: with FULL, a power cut just after a
// save could bring the journal back and undo it.
constexpr const char* kJournal = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA;";
#endif

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The device and inode of the file at `path`; false when there is none.
bool fileIdentity(const std::string& path, std::uint64_t& device, std::uint64_t& inode) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  device = static_cast<std::uint64_t>(st.st_dev);
  inode = static_cast<std::uint64_t>(st.st_ino);
  return true;
}

}  // namespace

KeyValueStore::KeyValueStore(const std::string& dir, const std::string& name) : path_(dir + "/" + fileName(name)) {
  load();
}

KeyValueStore::~KeyValueStore() { disconnect(); }

void KeyValueStore::load() {
  std::map<std::string, StoreValue> vals;
  switch (readAll(path_, vals)) {
    case Found::Values:
      values_ = std::move(vals);
      return;
    case Found::Nothing:
      return;
    case Found::Damaged:
      // Kept for a human to look at; the store starts afresh. When it cannot even be moved,
      // nothing is written over it.
      movedAside_ = moveAside(path_);
      writable_ = !movedAside_.empty();
      return;
    case Found::Unreadable:
      writable_ = false;
      return;
  }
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

bool KeyValueStore::stillFits() const {
  if (static_cast<long>(::getpid()) != owner_) return false;
  std::uint64_t device = 0, inode = 0;
  return fileIdentity(path_, device, inode) && device == device_ && inode == inode_;
}

void KeyValueStore::disconnect() {
  // A forked child leaves its parent's connection alone: closing it there would drop the locks
  // the parent holds on the file.
  if (db_ && static_cast<long>(::getpid()) == owner_) sqlite3_close(db_);
  db_ = nullptr;
}

sqlite3* KeyValueStore::connection() {
  if (db_ && !stillFits()) disconnect();
  if (db_) return db_;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyWaitMs);
  if (!exec(db, kJournal) || !fileIdentity(path_, device_, inode_)) {
    sqlite3_close(db);
    return nullptr;
  }
  owner_ = static_cast<long>(::getpid());
  db_ = db;
  return db_;
}

bool KeyValueStore::save() {
  if (!writable_) return false;
  sqlite3* db = connection();
  if (!db) return false;
  bool ok = exec(db,
                 "BEGIN IMMEDIATE;"
                 "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL);"
                 "DELETE FROM kv;");
  sqlite3_stmt* st = nullptr;
  if (ok)
    ok = sqlite3_prepare_v2(db, "INSERT INTO kv(key, type, value) VALUES(?, ?, ?)", -1, &st, nullptr) == SQLITE_OK;
  for (auto it = values_.begin(); ok && it != values_.end(); ++it) {
    std::string type;
    const std::string text = encode(it->second, type);
    sqlite3_bind_text(st, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  ok = ok && exec(db, "COMMIT");
  if (!ok) {
    // Whatever went wrong, the next save starts from a connection of its own.
    exec(db, "ROLLBACK");
    disconnect();
  }
  return ok;
}

std::map<std::string, StoreValue> KeyValueStore::readFile(const std::string& path) {
  std::map<std::string, StoreValue> vals;
  readAll(path, vals);
  return vals;
}

}  // namespace wl
