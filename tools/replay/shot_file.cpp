#include "tools/replay/shot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "tools/replay/pixels.h"

namespace wl {

namespace {

std::string errorText(int err) { return std::strerror(err); }

// A PNG written to its end finishes with the IEND chunk; a picture cut short (a full temporary
// folder) does not.
bool wholePng(const std::string& data) {
  static const char kEnd[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', '\xAE', '\x42', '\x60', '\x82'};
  return data.size() > sizeof kEnd && data.compare(data.size() - sizeof kEnd, sizeof kEnd, kEnd, sizeof kEnd) == 0;
}

// Writes all of `data` to `target`; false with the reason otherwise.
bool writeAll(const std::string& target, const std::string& data, std::string& whyNot) {
  // Non-blocking only while opening: a FIFO nobody reads refuses at once instead of hanging.
  const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    whyNot = errorText(errno);
    return false;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::size_t done = 0;
  int err = 0;
  while (done < data.size()) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      err = n < 0 ? errno : ENOSPC;
      break;
    }
  }
  struct stat st {};
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (close(fd) != 0 && err == 0) err = errno;
  if (err == 0) return true;
  whyNot = errorText(err);
  if (regular) unlink(target.c_str());
  return false;
}

}  // namespace

bool writeShot(Engine& engine, const std::string& assetsDir, const std::string& target, double scale,
               std::string& whyNot) {
  std::error_code ec;
  std::string aside = (std::filesystem::temp_directory_path(ec) / "wavelorn-shot-XXXXXX.png").string();
  const int fd = mkstemps(aside.data(), 4);
  if (fd < 0) {
    whyNot = "no room for the picture in the temporary folder: " + errorText(errno);
    return false;
  }
  close(fd);
  std::string data;
  const bool rendered = replayPixels().renderShot(engine, assetsDir, aside, scale);
  if (rendered) {
    std::ifstream in(aside, std::ios::binary);
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  unlink(aside.c_str());
  if (!rendered || !wholePng(data)) {
    whyNot = "the picture could not be rendered";
    return false;
  }
  return writeAll(target, data, whyNot);
}

}  // namespace wl
