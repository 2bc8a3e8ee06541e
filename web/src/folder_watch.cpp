#include "web/src/folder_watch.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The browser's stat() tells whole seconds; its file system keeps milliseconds. 0: nothing there,
// 1: a regular file, 2: a folder, 3: anything else.
EM_JS(int, wl_watch_stat, (const char* path, double* sizeAndTime), {
  try {
    var st = FS.stat(UTF8ToString(path));
    HEAPF64[sizeAndTime >> 3] = st.size;
    HEAPF64[(sizeAndTime >> 3) + 1] = st.mtime.getTime();
    return FS.isFile(st.mode) ? 1 : FS.isDir(st.mode) ? 2 : 3;
  } catch (e) {
    return 0;
  }
});
#endif

namespace wl {

namespace {

enum class Kind { None, File, Folder, Other };

// What stands at the path, its size and its modification time in nanoseconds.
Kind look(const std::string& path, std::uintmax_t& size, std::int64_t& modified) {
#ifdef __EMSCRIPTEN__
  double st[2] = {0, 0};
  const int kind = wl_watch_stat(path.c_str(), st);
  size = static_cast<std::uintmax_t>(st[0]);
  modified = static_cast<std::int64_t>(st[1]) * 1000000;
  return static_cast<Kind>(kind);
#else
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Kind::None;
  size = static_cast<std::uintmax_t>(st.st_size);
  modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  return S_ISREG(st.st_mode) ? Kind::File : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
#endif
}

// How close to the listing a time counts as the same tick of the clock that set it (a few
// milliseconds at most: the kernel's coarse clock, the browser's milliseconds).
constexpr std::int64_t kTickNs = 50000000;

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
  std::uintmax_t size = 0;
  std::int64_t modified = 0;
  if (look(dir_, size, modified) != Kind::Folder) return out;
  out[dir_] = {true, 0, modified};
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const Kind kind = look(it->path().string(), size, modified);
    if (kind == Kind::Folder)
      out[it->path().string()] = {true, 0, modified};
    else if (kind == Kind::File)
      out[it->path().string()] = {false, size, modified};
  }
  recent = false;
  for (const auto& [path, e] : out) recent = recent || e.modified > taken - kTickNs;
  return out;
}

bool FolderWatch::unchanged() const {
  if (recent_ || listing_.empty()) return false;  // no folder yet: only a listing can tell when one comes
  for (const auto& [path, was] : listing_) {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;
    const Kind kind = look(path, size, modified);
    if (kind != (was.folder ? Kind::Folder : Kind::File) || modified != was.modified ||
        (!was.folder && size != was.size))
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
