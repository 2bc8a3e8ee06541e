// A sound device that writes down what reaches it ("load chime.wav", "play chime.wav",
// "stopAll", "release chime.wav", "pause", "resume"), so that a test can tell what the game
// played from what could be heard. Every load succeeds, so every play would be heard.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace wl::testing {

class RecordingAudio : public AudioBackend {
 public:
  int load(const std::string& path) override {
    const std::string name = path.substr(path.rfind('/') + 1);
    names_[next_] = name;
    log.push_back("load " + name);
    return next_++;
  }
  void play(int handle) override { log.push_back("play " + names_[handle]); }
  void stopAll() override { log.push_back("stopAll"); }
  void release(int handle) override { log.push_back("release " + names_[handle]); }
  void pauseAll() override { log.push_back("pause"); }
  void resumeAll() override { log.push_back("resume"); }

  // The plays that reached the device, by name.
  [[nodiscard]] std::vector<std::string> plays() const {
    std::vector<std::string> out;
    for (const std::string& l : log)
      if (l.rfind("play ", 0) == 0) out.push_back(l.substr(5));
    return out;
  }

  std::vector<std::string> log;

 private:
  std::map<int, std::string> names_;
  int next_ = 1;
};

}  // namespace wl::testing
