// A sound file of arbitrary bytes through the mixer on the dummy device: it loads or stays
// silent, and playing, stopping and releasing it is safe either way.
#include <SDL2/SDL.h>
#include <stdlib.h>

#include "engine/sdl/mixer_audio.h"
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wl::MixerAudio* audio = [] {
    // SDL's error buffer is made on the first error and kept for good: made now, before any input.
    SDL_SetError("start");
    SDL_ClearError();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return new wl::MixerAudio();
  }();
  const std::string path = wl::fuzz::freshFolder() + "/fuzz.wav";
  wl::fuzz::writeFile(path, data, size);
  const int h = audio->load(path);
  audio->play(h);
  audio->pauseAll();
  audio->resumeAll();
  audio->stopAll();
  audio->release(h);
  return 0;
}
