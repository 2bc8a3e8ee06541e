// Sound on SDL_mixer: 44.1 kHz stereo, 32 channels, each sound played on any free channel. Without
// an audio device (or when opening it fails) every call is silent; a sound that is missing or
// cannot be decoded loads as handle 0 and plays nothing.
#pragma once

#include <map>

#include "engine/audio.h"
#include "engine/sdl/sdl_fwd.h"

namespace wl {

class MixerAudio : public AudioBackend {
 public:
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  [[nodiscard]] bool hasDevice() const { return open_; }

  int load(const std::string& path) override;
  void play(int handle) override;
  void stopAll() override;
  void release(int handle) override;
  void pauseAll() override;
  void resumeAll() override;

 private:
  std::map<int, Mix_Chunk*> chunks_;
  int next_ = 1;
  bool ownsSubsystem_ = false;
  bool open_ = false;
};

}  // namespace wl
