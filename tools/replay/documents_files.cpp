#include "tools/replay/documents_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace wl {

namespace {

// The content of one entry of the folder, or nothing when it is not a small regular file.
std::optional<std::string> readOne(int dirFd, const char* name, std::size_t maxBytes) {
  struct stat before {};
  // A look before opening: opening a device or a FIFO can have effects of its own.
  if (fstatat(dirFd, name, &before, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(before.st_mode)) return std::nullopt;
  const int fd = openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> content;
  // The entry may have been replaced between the look and the opening.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
      static_cast<unsigned long long>(st.st_size) <= maxBytes) {
    std::string data(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    bool failed = false;
    while (got < data.size()) {
      const ssize_t n = read(fd, data.data() + got, data.size() - got);
      if (n > 0) {
        got += static_cast<std::size_t>(n);
      } else if (n == 0) {
        break;  // shorter than it said: cut while we read
      } else if (errno != EINTR) {
        failed = true;  // EAGAIN from a pseudo-file with nothing to say, or an I/O error
        break;
      }
    }
    if (!failed) {
      data.resize(got);
      content = std::move(data);
    }
  }
  close(fd);
  return content;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> readSmallFiles(const std::string& dir, const std::string& skipPrefix,
                                                                std::size_t maxBytes) {
  std::vector<std::pair<std::string, std::string>> files;
  const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (dirFd < 0) return files;
  DIR* d = fdopendir(dirFd);
  if (!d) {
    close(dirFd);
    return files;
  }
  std::vector<std::string> names;
  while (const dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n == "." || n == ".." || (!skipPrefix.empty() && n.rfind(skipPrefix, 0) == 0)) continue;
    names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    if (auto content = readOne(dirfd(d), n.c_str(), maxBytes)) files.emplace_back(n, std::move(*content));
  }
  closedir(d);
  return files;
}

}  // namespace wl
