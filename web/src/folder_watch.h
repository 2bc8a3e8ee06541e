// Notices that the files of a folder changed (one added, removed or rewritten) by comparing a
// listing of names, sizes and modification times with the one taken the time before. The browser
// keeps the documents folder in memory; this tells when to copy it to lasting storage.
//
// It is asked after every pass of the game, so it does not read the folders each time: a file
// added, removed or renamed moves the modification time of the folder that holds it, and a file
// rewritten moves its own. Only the folders and files of the last listing are looked at (one stat
// each), and the folders are listed again when one of those moved. File times are coarse (the
// browser's in milliseconds, Linux's by a clock that ticks every few): while the listing holds a
// time too close to when it was taken, a change in the same tick could leave it as it was, so the
// folders are listed again every time until it is older.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace wl {

class FolderWatch {
 public:
  explicit FolderWatch(std::string dir) : dir_(std::move(dir)) { listing_ = list(recent_); }

  // True when the folder differs from the listing of the previous call (or of construction).
  bool changed();

 private:
  struct Entry {
    bool folder = false;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;
    bool operator==(const Entry&) const = default;
  };
  // By path: the folder itself, the folders inside it and their regular files.
  using Listing = std::map<std::string, Entry>;
  // The listing, and whether a time in it is too recent to tell a later change by.
  [[nodiscard]] Listing list(bool& recent) const;
  // Whether every entry of the listing still stands as it was listed.
  [[nodiscard]] bool unchanged() const;

  std::string dir_;
  Listing listing_;
  bool recent_ = false;
};

}  // namespace wl
