#include "shell/rating.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

#include <cctype>
#include <cstdlib>
#include <optional>

#include "shell/app.h"

namespace wl {

namespace {

// Any answer within this many bytes: no state is longer, so a longer file is no state at all.
constexpr std::size_t kReadAtMost = 64;
// How often a temporary held by another copy's write is waited for (1 ms apart) before giving up.
constexpr int kTemporaryAttempts = 2000;

void nap() {
  timespec t{0, 1000000};
  nanosleep(&t, nullptr);
}

int openFile(const char* path, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool writeAll(int fd, const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Whether the name still leads to the file we hold open (nobody replaced it meanwhile).
bool stillNamed(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// A writer holds its temporary locked from creation to rename, so that another copy of the game
// on the same folder can tell a write in progress from a leftover of one that was cut off.
bool lockNow([[maybe_unused]] int fd) {
#ifdef __EMSCRIPTEN__
  return true;  // one page owns its folder
#else
  int rc = 0;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  return rc == 0;
#endif
}

// The temporary, newly created by us and locked; -1 when none can be had. O_EXCL | O_NOFOLLOW
// never opens what is already there, so a link planted under the name is never written through.
int takeTemporary(const std::string& tmp) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const int fd = openFile(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      if (lockNow(fd) && stillNamed(fd, tmp)) return fd;
      ::close(fd);  // another copy took it for a leftover meanwhile
      nap();
      continue;
    }
    if (errno != EEXIST) return -1;
    struct stat st {};
    if (::lstat(tmp.c_str(), &st) != 0) continue;  // gone meanwhile
    if (S_ISDIR(st.st_mode)) return -1;
    if (!S_ISREG(st.st_mode)) {
      ::unlink(tmp.c_str());  // a link, a pipe: the name is removed, what it leads to is untouched
      continue;
    }
    const int other = openFile(tmp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (other < 0) {
      if (errno != ENOENT && errno != ELOOP) ::unlink(tmp.c_str());
      continue;
    }
    if (lockNow(other)) {
      if (stillNamed(other, tmp)) ::unlink(tmp.c_str());  // a leftover of a write cut off
      ::close(other);
      continue;
    }
    ::close(other);  // another copy is writing: its rename frees the name in a moment
    nap();
  }
  return -1;
}

void syncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = openFile(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the rename is lasting only once the folder is
  ::close(fd);
}

}  // namespace

std::optional<std::string> readRatingState(const std::string& path) {
  const int fd = openFile(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string content;
  char buf[kReadAtMost];
  while (content.size() < kReadAtMost) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    content.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

bool writeRatingState(const std::string& path, const std::string& state) {
  const std::string tmp = path + ".tmp";
  const int fd = takeTemporary(tmp);
  if (fd < 0) return false;
  const bool ok =
      writeAll(fd, state) && ::fsync(fd) == 0 && stillNamed(fd, tmp) && ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok && stillNamed(fd, tmp)) ::unlink(tmp.c_str());
  ::close(fd);  // only now: until the rename, the lock told other copies the write was alive
  if (ok) syncFolderOf(path);
  return ok;
}

namespace {

class RatingFile {
 public:
  explicit RatingFile(std::string path) : path_(std::move(path)) {}
  std::string open() {
    if (auto s = readRatingState(path_)) return *s;
    // No state yet (or unreadable): start at "0"; a folder that refuses the file makes every
    // later write a no-op too, so the prompt never shows on such a device.
    writable_ = writeRatingState(path_, "0");
    return "0";
  }
  void write(const std::string& state) const {
    if (writable_) writeRatingState(path_, state);
  }

 private:
  std::string path_;
  bool writable_ = true;
};

void showPrompt(App& app, const RatingFile& file) {
  Engine& engine = app.engine();
  const std::string version = engine.platform().platformVersion();
  if (versionNumber(version) >= 10.3 && engine.platform().platformName() == "ios") {
    file.write("10");
    engine.showReviewPrompt();
    return;
  }
  // "Remind Me Later" is the one a stray Return presses: it stays in the game and asks again.
  engine.showAlert(
      app.translate("Enjoying Wavelorn?"),
      app.translate("Please support us and encourage continued updates by rating it on the app store"),
      {app.translate("Rate This App"), app.translate("Remind Me Later"), app.translate("No, Thanks")},
      [&app, file](AlertAnswer a) {
        switch (a.index) {
          case 1:
            file.write("10");
            app.openRatingTarget();
            break;
          case 2:
            file.write("0");
            break;
          case 3:
            file.write("10");
            break;
          default:
            break;  // closed otherwise: ask again next launch
        }
      },
      2);
}

}  // namespace

double versionNumber(const std::string& version) {
  std::string head = version.substr(0, 4);
  // Surrounding blanks are tolerated, as a number reader would.
  while (!head.empty() && std::isspace(static_cast<unsigned char>(head.back()))) head.pop_back();
  std::size_t i = 0;
  while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
  head = head.substr(i);
  if (head.empty()) return 0;
  const std::size_t first = (head[0] == '-' || head[0] == '+') ? 1 : 0;
  if (first >= head.size() || !(std::isdigit(static_cast<unsigned char>(head[first])) || head[first] == '.')) return 0;
  char* end = nullptr;
  const double v = std::strtod(head.c_str(), &end);
  if (end != head.c_str() + head.size()) return 0;
  return v;
}

void runRatingCheck(App& app) {
  // A kiosk's launches are not the family's: they neither ask nor count towards asking.
  if (app.playOptions().kiosk) return;
  RatingFile file(app.documentsDir() + "/" + kRatingFile);
  const std::string state = file.open();
  if (state == "0") {
    file.write("1");
  } else if (state == "1") {
    file.write(app.globals().flags.otherapp ? "10" : "2");
  } else if (state == "2") {
    showPrompt(app, file);
  }
}

}  // namespace wl
