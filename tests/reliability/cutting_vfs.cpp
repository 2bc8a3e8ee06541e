/*
 * Registers a default SQLite VFS that passes calls on to the one that was default before, counts
 * the steps that change the disk, and ends the process just before a chosen step. The counted
 * steps are opens by name, deletes, writes, truncations and syncs. For a power loss it also
 * remembers what the syncs have made lasting of each named file, and puts the files back to that
 * before exiting. The count, the cut and the remembered files live in one shared state, so
 * installCuttingVfs must run before the store is opened, in a process that may be ended.
 */
#include "tests/reliability/cutting_vfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace wl::testing {

namespace {

// What of a file would be found after a power cut now.
struct Lasting {
  // Follows the folder syncs, while data follows the file's own syncs: a new file whose folder was
  // synced but whose bytes were not comes back empty.
  bool exists = false;
  std::string data;
};

struct State {
  sqlite3_vfs* real = nullptr;
  long step = 0;
  // Steps count from 0; a negative value never cuts.
  long cutBefore = -1;
  Cut how = Cut::Kill;
  std::map<std::string, Lasting> lasting;
};

State& state() {
  static State s;
  return s;
}

// Leaves out untouched when the file cannot be opened.
bool readWhole(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// A file first seen now is as lasting as it is: it was there before this process.
void track(const std::string& path) {
  State& s = state();
  // The first look wins. Callers track before the real open or delete, or a file just created
  // would pass for one that was already there.
  if (s.lasting.count(path)) return;
  Lasting l;
  l.exists = readWhole(path, l.data);
  s.lasting[path] = l;
}

// The folder synced: which files exist is lasting now.
void folderSynced() {
  for (auto& [path, l] : state().lasting) {
    l.exists = access(path.c_str(), F_OK) == 0;
  }
}

// After a kill the files stay as they are, since the system keeps writes already made. _exit runs
// no destructors, so SQLite gets no chance to roll back or tidy up. Failing to restore a file
// exits with 1 instead of the status asked for.
[[noreturn]] void endProcess(int status) {
  State& s = state();
  if (s.how == Cut::PowerLoss) {
    for (const auto& [path, l] : s.lasting) {
      if (!l.exists) {
        unlink(path.c_str());
        continue;
      }
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) _exit(1);
      if (!l.data.empty() && write(fd, l.data.data(), l.data.size()) != static_cast<ssize_t>(l.data.size())) _exit(1);
      close(fd);
    }
  }
  _exit(status);
}

// With cutBefore 2, steps 0 and 1 go through and the third call ends the process before its work
// is done.
void stepTaken() {
  State& s = state();
  if (s.cutBefore >= 0 && s.step >= s.cutBefore) endProcess(kCutMidway);
  ++s.step;
}

// SQLite allocates this as raw memory and runs no constructor or destructor, hence the plain
// pointers. base must come first for the cast in self to hold.
struct File {
  sqlite3_file base;
  sqlite3_file* real;
  std::string* path;  // null for SQLite's nameless temporaries
  bool syncsFolder;   // a new journal: SQLite syncs the folder with its first sync
};

File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

int xClose(sqlite3_file* f) {
  File* me = self(f);
  const int rc = me->real->pMethods->xClose(me->real);
  delete me->path;
  me->path = nullptr;
  return rc;
}
// Reading changes nothing on disk, so it is no step.
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
  return self(f)->real->pMethods->xRead(self(f)->real, buf, n, at);
}
// The bytes are not lasting until xSync succeeds.
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
  stepTaken();
  return self(f)->real->pMethods->xWrite(self(f)->real, buf, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  stepTaken();
  return self(f)->real->pMethods->xTruncate(self(f)->real, size);
}
int xSync(sqlite3_file* f, int flags) {
  stepTaken();
  File* me = self(f);
  const int rc = me->real->pMethods->xSync(me->real, flags);
  if (rc == SQLITE_OK && me->path) {
    // Read back by path, so that the earlier writes and truncations count too.
    readWhole(*me->path, state().lasting[*me->path].data);
    if (me->syncsFolder) {
      me->syncsFolder = false;
      folderSynced();
    }
  }
  return rc;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return self(f)->real->pMethods->xFileSize(self(f)->real, size); }
int xLock(sqlite3_file* f, int level) { return self(f)->real->pMethods->xLock(self(f)->real, level); }
int xUnlock(sqlite3_file* f, int level) { return self(f)->real->pMethods->xUnlock(self(f)->real, level); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
  return self(f)->real->pMethods->xCheckReservedLock(self(f)->real, out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  return self(f)->real->pMethods->xFileControl(self(f)->real, op, arg);
}
int xSectorSize(sqlite3_file* f) { return self(f)->real->pMethods->xSectorSize(self(f)->real); }
int xDeviceCharacteristics(sqlite3_file* f) { return self(f)->real->pMethods->xDeviceCharacteristics(self(f)->real); }

// Version 1: no shared memory and no memory mapping, which a rollback journal does not need.
const sqlite3_io_methods kMethods = {1,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

int vOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  State& s = state();
  File* me = self(f);
  // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
  // open has succeeded.
  me->base.pMethods = nullptr;
  // The real VFS's file lies right behind this one in the same block, which szOsFile makes large
  // enough.
  me->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File));
  me->path = nullptr;
  me->syncsFolder = false;
  if (name) {
    stepTaken();
    track(name);
  }
  const int rc = s.real->xOpen(s.real, name, me->real, flags, outFlags);
  (void)vfs;
  if (rc != SQLITE_OK) return rc;
  if (name) {
    me->path = new std::string(name);
    me->syncsFolder = (flags & SQLITE_OPEN_MAIN_JOURNAL) && (flags & SQLITE_OPEN_CREATE);
  }
  me->base.pMethods = &kMethods;
  return rc;
}

int vDelete(sqlite3_vfs*, const char* name, int syncFolder) {
  State& s = state();
  stepTaken();
  track(name);
  const int rc = s.real->xDelete(s.real, name, syncFolder);
  // Without a folder sync the deletion is not lasting: a power cut brings the file back with its
  // last synced bytes.
  if (rc == SQLITE_OK && syncFolder) folderSynced();
  return rc;
}

int vAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return state().real->xAccess(state().real, name, flags, out);
}
int vFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return state().real->xFullPathname(state().real, name, n, out);
}
void* vDlOpen(sqlite3_vfs*, const char* name) { return state().real->xDlOpen(state().real, name); }
void vDlError(sqlite3_vfs*, int n, char* out) { state().real->xDlError(state().real, n, out); }
void (*vDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return state().real->xDlSym(state().real, h, sym); }
void vDlClose(sqlite3_vfs*, void* h) { state().real->xDlClose(state().real, h); }
int vRandomness(sqlite3_vfs*, int n, char* out) { return state().real->xRandomness(state().real, n, out); }
int vSleep(sqlite3_vfs*, int us) { return state().real->xSleep(state().real, us); }
int vCurrentTime(sqlite3_vfs*, double* out) { return state().real->xCurrentTime(state().real, out); }
int vGetLastError(sqlite3_vfs*, int n, char* out) { return state().real->xGetLastError(state().real, n, out); }
int vCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return state().real->xCurrentTimeInt64(state().real, out); }

}  // namespace

// Call it once per process: afterwards the default VFS is this one, and real would point back to
// it.
void installCuttingVfs(long cutBefore, Cut how) {
  State& s = state();
  s.real = sqlite3_vfs_find(nullptr);
  s.cutBefore = cutBefore;
  s.how = how;
  s.step = 0;
  s.lasting.clear();
  // Static because SQLite keeps the pointer after registration.
  static sqlite3_vfs vfs;
  vfs = sqlite3_vfs{};
  vfs.iVersion = 2;
  vfs.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
  vfs.mxPathname = s.real->mxPathname;
  vfs.zName = "cutting";
  vfs.xOpen = vOpen;
  vfs.xDelete = vDelete;
  vfs.xAccess = vAccess;
  vfs.xFullPathname = vFullPathname;
  vfs.xDlOpen = vDlOpen;
  vfs.xDlError = vDlError;
  vfs.xDlSym = vDlSym;
  vfs.xDlClose = vDlClose;
  vfs.xRandomness = vRandomness;
  vfs.xSleep = vSleep;
  vfs.xCurrentTime = vCurrentTime;
  vfs.xGetLastError = vGetLastError;
  vfs.xCurrentTimeInt64 = vCurrentTimeInt64;
  // The 1 makes it the default, so connections that name no VFS go through it.
  sqlite3_vfs_register(&vfs, 1);
}

// Ends a launch that got through; after a power loss only what was synced remains.
void cutAfterward() { endProcess(kCutAfterward); }

}  // namespace wl::testing
