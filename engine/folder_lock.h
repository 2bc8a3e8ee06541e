// An advisory lock on a documents folder, held for as long as the object lives, so that two
// programs never play on one folder's saves at once.
//
// The game takes it exclusively; the headless tools take it shared, so that they may run side by
// side on one folder but never beside the game. The lock is on the folder itself (flock on its
// descriptor): no file is added to the folder, and a program that dies lets go of it at once.
// Where locks are not supported (a file system that refuses them, the browser, where one page
// owns its folder) the holder plays on unlocked rather than refusing to start.
#pragma once

#include <string>

namespace wl {

class FolderLock {
 public:
  enum class Mode { Exclusive, Shared };
  enum class State {
    Held,      // the lock is ours
    InUse,     // another program holds it in a way that excludes us
    Unlocked,  // the folder cannot be locked here; nothing is held
  };

  FolderLock() = default;
  // Makes the folder when it is missing (as the game would), then tries the lock without waiting.
  FolderLock(const std::string& dir, Mode mode);
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  [[nodiscard]] State state() const { return state_; }
  [[nodiscard]] bool inUse() const { return state_ == State::InUse; }

  // Whether a game (an exclusive holder) has the folder now; false when it is free, shared by
  // tools only, or cannot be locked.
  [[nodiscard]] static bool heldExclusively(const std::string& dir);

 private:
  void release();
  int fd_ = -1;
  State state_ = State::Unlocked;
};

}  // namespace wl
