/*
 * Swaps the target of descriptor 2 for an object's lifetime. Both classes keep what discardStderr
 * returns and hand it to restoreStderr in the destructor; -1 means there is nothing to put back.
 * Objects whose lives overlap have to end in reverse order, or the wrong target is restored.
 * Without POSIX descriptors nothing is redirected.
 */
#include "engine/sdl/quiet_stderr.h"

#include <cerrno>
#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#define WL_QUIET_BY_DESCRIPTOR 1
#include <fcntl.h>
#include <unistd.h>
#endif

namespace wl {

#if defined(WL_QUIET_BY_DESCRIPTOR)

namespace {

// Points descriptor 2 at /dev/null; the descriptor it led to before, kept (close-on-exec, so no
// child inherits the console through it), or -1 when nothing was changed.
int discardStderr() {
  // Text already buffered was meant for the old target, so it leaves before the switch.
  std::fflush(stderr);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return -1;
  // The way back is secured first: if the duplicate cannot be made, dup2 is not tried and standard
  // error stays as it was.
  int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved >= 0 && dup2(null, STDERR_FILENO) < 0) {
    close(saved);
    saved = -1;
  }
  close(null);
  return saved;
}

void restoreStderr(int saved) {
  if (saved < 0) return;
  // Text buffered during the discarding must still go to /dev/null, not to the console.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
}

}  // namespace

QuietStderr::QuietStderr() : saved_(discardStderr()) {}
QuietStderr::~QuietStderr() { restoreStderr(saved_); }

DiscardedDiagnostics::DiscardedDiagnostics() : console_(discardStderr()) {}
DiscardedDiagnostics::~DiscardedDiagnostics() { restoreStderr(console_); }

void DiscardedDiagnostics::tellConsole(const std::string& text) const {
  const int fd = console_ >= 0 ? console_ : STDERR_FILENO;
  std::size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the text, so the loop goes on from what was accepted.
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

#else

QuietStderr::QuietStderr() = default;
QuietStderr::~QuietStderr() = default;
DiscardedDiagnostics::DiscardedDiagnostics() = default;
DiscardedDiagnostics::~DiscardedDiagnostics() = default;
void DiscardedDiagnostics::tellConsole(const std::string& text) const { std::fputs(text.c_str(), stderr); }

#endif

}  // namespace wl
