#include "engine/sdl/mixer_audio.h"

#include <SDL2/SDL.h>

#include "engine/sdl/mixer_library.h"
#include "engine/sdl/quiet_stderr.h"
#include "engine/sdl/regular_file.h"
#include "engine/sdl/stereo_chunk.h"
#include "engine/sdl/wav_sizes.h"

namespace wl {

namespace {
constexpr int kChannels = 32;

// A sound file, open for a decoder: only a regular file (a FIFO in its place would hold the game
// up for good), and only a WAV whose sizes stay inside the file (SDL would set memory aside for
// whatever a damaged header declares).
SDL_RWops* openWav(const std::string& path) {
  SDL_RWops* file = openRegularFileRW(path);
  if (file && !wavSizesFit(file)) {
    SDL_RWclose(file);
    return nullptr;
  }
  return file;
}

// Without a device a sound cannot be decoded for it, but a WAV file can still be told sound or not.
bool readableWav(const std::string& path) {
  SDL_RWops* file = openWav(path);
  if (!file) return false;
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(file, 1, &spec, &buffer, &length)) return false;
  SDL_FreeWAV(buffer);
  return true;
}

// The file is opened and closed here: the mixer leaks it when its data turns out malformed. A
// mono sound at the device's rate is made stereo by our own loop when ownRate is that rate.
Mix_Chunk* decode(const MixerLibrary& mixer, const std::string& path, int ownRate) {
  SDL_RWops* file = openWav(path);
  if (!file) return nullptr;
  Mix_Chunk* chunk = ownRate > 0 ? stereoChunkFromMono(file, ownRate) : nullptr;
  if (!chunk) chunk = mixer.loadWavRw(file, 0);
  SDL_RWclose(file);
  return chunk;
}
}  // namespace

MixerAudio::MixerAudio(Start when) {
  if (when == Start::Now) start();
}

MixerAudio::~MixerAudio() {
  closeDevice();
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::start() {
  if (started_) return;
  started_ = true;
  mixer_ = mixerLibrary();
  if (!mixer_) return;
  const QuietStderr quiet;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    ownsSubsystem_ = true;
  }
  openDevice();
}

bool MixerAudio::openDevice() {
  if (open_) return true;
  if (!mixer_ || !SDL_WasInit(SDL_INIT_AUDIO)) return false;
  {
    const QuietStderr quiet;
    if (mixer_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
  }
  mixer_->allocateChannels(kChannels);
  open_ = true;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // Only where our loop makes exactly the samples SDL would; elsewhere SDL converts every sound.
  const bool own = mixer_->querySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS && channels == 2 &&
                   sdlConvertsSampleBySample();
  ownRate_ = own ? rate : 0;
  // Decoded sounds belong to the device format they were made for.
  for (auto& [handle, sound] : sounds_) sound.chunk = decode(*mixer_, sound.path, ownRate_);
  if (paused_) mixer_->pause(-1);
  return true;
}

void MixerAudio::closeDevice() {
  if (!open_) return;
  mixer_->haltChannel(-1);
  for (auto& [handle, sound] : sounds_) {
    if (sound.chunk) mixer_->freeChunk(sound.chunk);
    sound.chunk = nullptr;
  }
  mixer_->closeAudio();
  open_ = false;
}

void MixerAudio::deviceRemoved() {
  if (!started_) return;
  closeDevice();
  openDevice();
}

void MixerAudio::deviceAdded() {
  if (started_) openDevice();
}

int MixerAudio::load(const std::string& path) {
  Sound sound{path, nullptr};
  if (open_) {
    sound.chunk = decode(*mixer_, path, ownRate_);
    if (!sound.chunk) return 0;
  } else if (!readableWav(path)) {
    return 0;
  } else if (started_ && (!mixer_ || !SDL_WasInit(SDL_INIT_AUDIO))) {
    // No sound can ever come: not even a device arriving would help.
    return 0;
  }
  const int handle = next_++;
  sounds_[handle] = sound;
  return handle;
}

void MixerAudio::play(int handle) {
  auto it = sounds_.find(handle);
  // With every channel busy the sound is dropped, as on a device.
  if (open_ && it != sounds_.end() && it->second.chunk) mixer_->playChannelTimed(-1, it->second.chunk, 0, -1);
}

void MixerAudio::stopAll() {
  if (open_) mixer_->haltChannel(-1);
}

void MixerAudio::release(int handle) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end()) return;
  // Freeing a chunk halts the channels still playing it.
  if (it->second.chunk) mixer_->freeChunk(it->second.chunk);
  sounds_.erase(it);
}

void MixerAudio::pauseAll() {
  paused_ = true;
  if (open_) mixer_->pause(-1);
}

void MixerAudio::resumeAll() {
  paused_ = false;
  if (open_) mixer_->resume(-1);
}

}  // namespace wl
