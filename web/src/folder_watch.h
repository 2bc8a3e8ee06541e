// Notices that the files of a folder changed (one added, removed or rewritten) by comparing a
// listing of names, sizes and modification times with the one taken the time before. The browser
// keeps the documents folder in memory; this tells when to copy it to lasting storage.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace wl {

class FolderWatch {
 public:
  explicit FolderWatch(std::string dir) : dir_(std::move(dir)) { listing_ = list(); }

  // True when the folder differs from the listing of the previous call (or of construction).
  bool changed();

 private:
  using Listing = std::map<std::string, std::pair<std::uintmax_t, std::int64_t>>;
  [[nodiscard]] Listing list() const;

  std::string dir_;
  Listing listing_;
};

}  // namespace wl
