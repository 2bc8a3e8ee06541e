// Runs a piece of a test in a child process and waits for it only so long: for code that could
// block for good (a reader on a FIFO), so that a fault shows as a failed test, not a hung run.
// The deadline is generous (a sanitizer build is slow); it says nothing about speed.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <thread>

namespace wl::testing {

enum class ChildEnd { Passed, Failed, Stuck, Crashed };

inline std::ostream& operator<<(std::ostream& out, ChildEnd e) {
  const char* names[] = {"passed", "failed", "stuck past its deadline", "crashed"};
  return out << names[static_cast<int>(e)];
}

inline constexpr double kChildDeadlineSeconds = 60;

// `body` in a forked child: Passed when it returns true, Failed when false, Crashed when the child
// dies of a signal, Stuck when it is still running at the deadline (it is killed then).
inline ChildEnd runInChild(const std::function<bool()>& body, double deadlineSeconds = kChildDeadlineSeconds) {
  const pid_t pid = fork();
  if (pid < 0) return ChildEnd::Failed;
  if (pid == 0) _exit(body() ? 0 : 1);
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(deadlineSeconds);
  int status = 0;
  while (true) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return ChildEnd::Failed;
    if (std::chrono::steady_clock::now() >= until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return ChildEnd::Stuck;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFSIGNALED(status)) return ChildEnd::Crashed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::Passed : ChildEnd::Failed;
}

}  // namespace wl::testing
