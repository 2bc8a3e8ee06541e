// Starting the game or the replay tool as a program of its own, as a player or a script would,
// and waiting for it without ever waiting forever.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace wl::testing {

class ChildProgram {
 public:
  // Runs `args` (the program first) with the environment changed by `set` ("NAME=value", or
  // "NAME" to remove it), its standard input from `stdinFile` (or nothing) and its standard error
  // into `stderrFile`.
  ChildProgram(const std::vector<std::string>& args, const std::vector<std::string>& set, std::string stderrFile,
               const std::string& stdinFile = "/dev/null", const std::string& stdoutFile = "/dev/null")
      : stderrFile_(std::move(stderrFile)) {
    // Emptied here, not in the child: a look at it right after this must not find an earlier
    // program's words there.
    std::ofstream(stderrFile_, std::ios::trunc).flush();
    pid_ = fork();
    if (pid_ != 0) return;
    for (const std::string& e : set) {
      const std::size_t eq = e.find('=');
      if (eq == std::string::npos)
        unsetenv(e.c_str());
      else
        setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    const int in = open(stdinFile.c_str(), O_RDONLY);
    const int out = open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(stderrFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ~ChildProgram() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  // The exit status once the program has ended by itself within `seconds`; -1 when it had to be
  // killed (it hung), -100 - N when it died of signal N.
  int wait(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!status_ && std::chrono::steady_clock::now() < until) {
      int st = 0;
      if (waitpid(pid_, &st, WNOHANG) == pid_)
        status_ = st;
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!status_) {
      kill(pid_, SIGKILL);
      int st = 0;
      waitpid(pid_, &st, 0);
      status_ = st;
      return -1;
    }
    return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : WIFSIGNALED(*status_) ? -100 - WTERMSIG(*status_) : -1;
  }
  // Asks it to end as a desktop would (the window closed), then waits.
  int terminate(double seconds) {
    if (!status_) kill(pid_, SIGTERM);
    return wait(seconds);
  }
  [[nodiscard]] bool running() {
    if (status_) return false;
    int st = 0;
    if (waitpid(pid_, &st, WNOHANG) == pid_) status_ = st;
    return !status_;
  }
  [[nodiscard]] std::string errorText() const {
    std::ifstream in(stderrFile_);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string stderrFile_;
};

// The environment of a windowed game with no screen and no sound device: SDL's dummy drivers,
// and no display for anything to open a window on.
inline std::vector<std::string> screenlessGame() {
  return {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "DISPLAY", "WAYLAND_DISPLAY"};
}

}  // namespace wl::testing
