#include "web/src/folder_watch.h"

#include <filesystem>

namespace wl {

FolderWatch::Listing FolderWatch::list() const {
  namespace fs = std::filesystem;
  Listing out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (!it->is_regular_file(fe)) continue;
    const std::uintmax_t size = it->file_size(fe);
    const auto when = it->last_write_time(fe).time_since_epoch().count();
    out[it->path().string()] = {size, static_cast<std::int64_t>(when)};
  }
  return out;
}

bool FolderWatch::changed() {
  Listing now = list();
  if (now == listing_) return false;
  listing_ = std::move(now);
  return true;
}

}  // namespace wl
