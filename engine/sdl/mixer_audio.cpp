#include "engine/sdl/mixer_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/sdl/quiet_stderr.h"

namespace wl {

namespace {
constexpr int kChannels = 32;
}

MixerAudio::MixerAudio() {
  const QuietStderr quiet;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    ownsSubsystem_ = true;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return;
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

MixerAudio::~MixerAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [handle, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::load(const std::string& path) {
  if (!open_) return 0;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) return 0;
  const int handle = next_++;
  chunks_[handle] = chunk;
  return handle;
}

void MixerAudio::play(int handle) {
  auto it = chunks_.find(handle);
  // With every channel busy the sound is dropped, as on a device.
  if (it != chunks_.end()) Mix_PlayChannel(-1, it->second, 0);
}

void MixerAudio::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

void MixerAudio::release(int handle) {
  auto it = chunks_.find(handle);
  if (it == chunks_.end()) return;
  // Freeing a chunk halts the channels still playing it.
  Mix_FreeChunk(it->second);
  chunks_.erase(it);
}

void MixerAudio::pauseAll() {
  if (open_) Mix_Pause(-1);
}

void MixerAudio::resumeAll() {
  if (open_) Mix_Resume(-1);
}

}  // namespace wl
