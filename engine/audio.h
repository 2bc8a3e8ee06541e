// The sound device behind the engine's sound calls. A backend that cannot load or play a
// sound stays silent; nothing here ever fails loudly.
#pragma once

#include <string>

namespace wl {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Returns an opaque backend handle, or 0 when the sound could not be loaded.
  virtual int load(const std::string& path) = 0;
  virtual void play(int handle) = 0;
  virtual void stopAll() = 0;
  virtual void release(int handle) = 0;
  virtual void pauseAll() {}
  virtual void resumeAll() {}
};

class SilentAudio : public AudioBackend {
 public:
  int load(const std::string&) override { return 0; }
  void play(int) override {}
  void stopAll() override {}
  void release(int) override {}
};

}  // namespace wl
