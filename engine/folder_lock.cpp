#include "engine/folder_lock.h"

#include <filesystem>

#ifndef __EMSCRIPTEN__
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace wl {

namespace {

#ifndef __EMSCRIPTEN__
// The folder's own descriptor; close-on-exec, so that a program the game starts (the web
// browser it opens an address in) never keeps the folder locked after the game has ended.
int openFolder(const std::string& dir) {
  int fd = -1;
  do {
    fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int tryLock(int fd, int operation) {
  int rc = 0;
  do {
    rc = ::flock(fd, operation | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}
#endif

}  // namespace

FolderLock::FolderLock([[maybe_unused]] const std::string& dir, [[maybe_unused]] Mode mode) {
#ifndef __EMSCRIPTEN__
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  fd_ = openFolder(dir);
  if (fd_ < 0) return;  // no folder to guard: whoever uses it will find that out
  const int err = tryLock(fd_, mode == Mode::Exclusive ? LOCK_EX : LOCK_SH);
  if (err == 0) {
    state_ = State::Held;
    return;
  }
  state_ = err == EWOULDBLOCK ? State::InUse : State::Unlocked;
  release();
#endif
}

FolderLock::~FolderLock() { release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_), state_(other.state_) {
  other.fd_ = -1;
  other.state_ = State::Unlocked;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    state_ = other.state_;
    other.fd_ = -1;
    other.state_ = State::Unlocked;
  }
  return *this;
}

void FolderLock::release() {
#ifndef __EMSCRIPTEN__
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor lets go of the lock
#endif
  fd_ = -1;
}

bool FolderLock::heldExclusively([[maybe_unused]] const std::string& dir) {
#ifndef __EMSCRIPTEN__
  const int fd = openFolder(dir);
  if (fd < 0) return false;
  const int err = tryLock(fd, LOCK_SH);
  ::close(fd);
  return err == EWOULDBLOCK;
#else
  return false;
#endif
}

}  // namespace wl
