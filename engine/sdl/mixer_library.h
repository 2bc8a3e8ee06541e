// SDL_mixer, reached through a table of its functions. On the desktop the library (and the
// dozen codec libraries it brings along) is loaded when sound is first wanted, by then already in
// memory because it was loaded beside the graphics driver, instead of before the game's first
// line runs, where it would add to every start. Where there is no library loader (the browser)
// the table points at the functions linked in.
#pragma once

#include <SDL2/SDL_mixer.h>

namespace wl {

struct MixerLibrary {
  int(SDLCALL* openAudio)(int frequency, Uint16 format, int channels, int chunkSize);
  void(SDLCALL* closeAudio)();
  int(SDLCALL* allocateChannels)(int count);
  Mix_Chunk*(SDLCALL* loadWavRw)(SDL_RWops* source, int freeSource);
  void(SDLCALL* freeChunk)(Mix_Chunk* chunk);
  int(SDLCALL* playChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
  int(SDLCALL* haltChannel)(int channel);
  void(SDLCALL* pause)(int channel);
  void(SDLCALL* resume)(int channel);
  int(SDLCALL* playing)(int channel);
  int(SDLCALL* querySpec)(int* frequency, Uint16* format, int* channels);
};

// The library, loaded by the first call from any thread and kept; null when it is not installed
// or lacks a function, and the game then plays without sound.
const MixerLibrary* mixerLibrary();

}  // namespace wl
