#include "engine/sdl/mixer_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/sdl/quiet_stderr.h"

namespace wl {

namespace {
constexpr int kChannels = 32;

// Without a device a sound cannot be decoded for it, but a WAV file can still be told sound or not.
bool readableWav(const std::string& path) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) return false;
  SDL_FreeWAV(buffer);
  return true;
}
}  // namespace

MixerAudio::MixerAudio() {
  const QuietStderr quiet;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    ownsSubsystem_ = true;
  }
  openDevice();
}

MixerAudio::~MixerAudio() {
  closeDevice();
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::openDevice() {
  if (open_) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) return false;
  {
    const QuietStderr quiet;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  // Decoded sounds belong to the device format they were made for.
  for (auto& [handle, sound] : sounds_) sound.chunk = Mix_LoadWAV(sound.path.c_str());
  if (paused_) Mix_Pause(-1);
  return true;
}

void MixerAudio::closeDevice() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [handle, sound] : sounds_) {
    if (sound.chunk) Mix_FreeChunk(sound.chunk);
    sound.chunk = nullptr;
  }
  Mix_CloseAudio();
  open_ = false;
}

void MixerAudio::deviceRemoved() {
  closeDevice();
  openDevice();
}

void MixerAudio::deviceAdded() { openDevice(); }

int MixerAudio::load(const std::string& path) {
  Sound sound{path, nullptr};
  if (open_) {
    // The file is opened and closed here: the mixer leaks it when its data turns out malformed.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    sound.chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
    if (file) SDL_RWclose(file);
    if (!sound.chunk) return 0;
  } else if (!SDL_WasInit(SDL_INIT_AUDIO) || !readableWav(path)) {
    return 0;
  }
  const int handle = next_++;
  sounds_[handle] = sound;
  return handle;
}

void MixerAudio::play(int handle) {
  auto it = sounds_.find(handle);
  // With every channel busy the sound is dropped, as on a device.
  if (open_ && it != sounds_.end() && it->second.chunk) Mix_PlayChannel(-1, it->second.chunk, 0);
}

void MixerAudio::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

void MixerAudio::release(int handle) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end()) return;
  // Freeing a chunk halts the channels still playing it.
  if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
  sounds_.erase(it);
}

void MixerAudio::pauseAll() {
  paused_ = true;
  if (open_) Mix_Pause(-1);
}

void MixerAudio::resumeAll() {
  paused_ = false;
  if (open_) Mix_Resume(-1);
}

}  // namespace wl
