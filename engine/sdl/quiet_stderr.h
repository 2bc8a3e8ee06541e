// Keeps the chatter of system libraries off the console while a device is opened: the sound
// libraries report a missing sound card on stderr, and the game prints nothing while it runs.
#pragma once

namespace wl {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace wl
