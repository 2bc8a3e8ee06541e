// Sound on SDL_mixer: 44.1 kHz stereo, 32 channels, each sound played on any free channel. Without
// an audio device (or when opening it fails) every call is silent; a sound that is missing or
// cannot be decoded loads as handle 0 and plays nothing, and so does one that is no regular file
// (a FIFO, a device) or a WAV whose header declares more than the file holds. Sounds are kept by
// file as well as decoded, so that when the device goes away the game goes quiet, and when a
// device comes back every sound it holds plays again under the same handle. Where SDL converts
// sample by sample (the browser), a mono sound at the device's rate is made stereo by our own loop,
// which makes the same samples in one pass (engine/sdl/stereo_chunk.h).
//
// A game can make it silent and start it later (after its first frame, say): sounds loaded
// before then are kept and play once it has started.
#pragma once

#include <map>
#include <string>

#include "engine/audio.h"
#include "engine/sdl/sdl_fwd.h"

namespace wl {

struct MixerLibrary;

class MixerAudio : public AudioBackend {
 public:
  enum class Start { Now, Later };
  explicit MixerAudio(Start when = Start::Now);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  [[nodiscard]] bool hasDevice() const { return open_; }
  // Opens SDL's audio and a device, once; a no-op when started already.
  void start();

  int load(const std::string& path) override;
  void play(int handle) override;
  void stopAll() override;
  void release(int handle) override;
  void pauseAll() override;
  void resumeAll() override;

  // The output device went away: sound stops, and another device is tried at once.
  void deviceRemoved();
  // A device arrived: sound comes back when there was none.
  void deviceAdded();

 private:
  struct Sound {
    std::string path;
    Mix_Chunk* chunk = nullptr;  // null while there is no device
  };
  bool openDevice();
  void closeDevice();

  const MixerLibrary* mixer_ = nullptr;  // null until started, or without the library
  std::map<int, Sound> sounds_;
  int next_ = 1;
  bool started_ = false;
  bool ownsSubsystem_ = false;
  bool open_ = false;
  bool paused_ = false;
  int ownRate_ = 0;  // the device's rate when its mono sounds are made stereo by stereoChunkFromMono
};

}  // namespace wl
