#include "web/src/folder_watch.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>

namespace wl {

namespace {

// The modification time in nanoseconds.
std::int64_t modified(const struct stat& st) {
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + static_cast<std::int64_t>(st.st_mtim.tv_nsec);
}

// How close to the listing a time counts as the same tick of the clock that set it: the browser's
// stat tells whole seconds, so a time is taken for settled when it is two seconds old.
constexpr std::int64_t kTickNs = 2000000000;

std::int64_t nowNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + static_cast<std::int64_t>(t.tv_nsec);
}

}  // namespace

FolderWatch::Listing FolderWatch::list(bool& recent) const {
  namespace fs = std::filesystem;
  Listing out;
  recent = true;
  const std::int64_t taken = nowNs();
  struct stat top {};
  if (::stat(dir_.c_str(), &top) != 0 || !S_ISDIR(top.st_mode)) return out;
  out[dir_] = {true, 0, modified(top)};
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    struct stat st {};
    if (::stat(it->path().c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode))
      out[it->path().string()] = {true, 0, modified(st)};
    else if (S_ISREG(st.st_mode))
      out[it->path().string()] = {false, static_cast<std::uintmax_t>(st.st_size), modified(st)};
  }
  recent = false;
  for (const auto& [path, e] : out) recent = recent || e.modified > taken - kTickNs;
  return out;
}

bool FolderWatch::unchanged() const {
  if (recent_ || listing_.empty()) return false;  // no folder yet: only a listing can tell when one comes
  for (const auto& [path, was] : listing_) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode) != was.folder || modified(st) != was.modified ||
        (!was.folder && static_cast<std::uintmax_t>(st.st_size) != was.size))
      return false;
  }
  return true;
}

bool FolderWatch::changed() {
  if (unchanged()) return false;
  Listing now = list(recent_);
  // Only the files count: a folder's time moves with them, or with an empty folder of no interest.
  auto files = [](const Listing& l) {
    Listing f;
    for (const auto& [path, e] : l)
      if (!e.folder) f.emplace(path, e);
    return f;
  };
  const bool differs = files(now) != files(listing_);
  listing_ = std::move(now);
  return differs;
}

}  // namespace wl
