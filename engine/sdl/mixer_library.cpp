/*
 * Fills one table of SDL_mixer functions and hands out the same pointer to it on every call. Under
 * Linux outside Emscripten the entries are looked up by name at run time; elsewhere they are the
 * addresses of the linked functions.
 */
#include "engine/sdl/mixer_library.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define WL_MIXER_LOADED_AT_RUN_TIME 1
#include <dlfcn.h>
#endif

namespace wl {

namespace {

#if defined(WL_MIXER_LOADED_AT_RUN_TIME)

// F comes from the table field passed in, so nothing checks that signature against the library's
// function.
template <typename F>
bool find(void* library, const char* name, F& into) {
  into = reinterpret_cast<F>(dlsym(library, name));
  return into != nullptr;
}

const MixerLibrary* load() {
  static MixerLibrary table;
  // Kept open for the life of the process: audio threads of the library may outlive any owner.
  void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  // The first missing name ends the chain with later fields still null, so a partly filled table
  // must not be handed out.
  const bool complete =
      find(library, "Mix_OpenAudio", table.openAudio) && find(library, "Mix_CloseAudio", table.closeAudio) &&
      find(library, "Mix_AllocateChannels", table.allocateChannels) &&
      find(library, "Mix_LoadWAV_RW", table.loadWavRw) && find(library, "Mix_FreeChunk", table.freeChunk) &&
      find(library, "Mix_PlayChannelTimed", table.playChannelTimed) &&
      find(library, "Mix_HaltChannel", table.haltChannel) && find(library, "Mix_Pause", table.pause) &&
      find(library, "Mix_Resume", table.resume) && find(library, "Mix_Playing", table.playing) &&
      find(library, "Mix_QuerySpec", table.querySpec);
  return complete ? &table : nullptr;
}

#else

const MixerLibrary* load() {
  // Filled by position: keep the order of MixerLibrary's fields, since swapping pause and resume
  // would still compile.
  static const MixerLibrary table{&Mix_OpenAudio, &Mix_CloseAudio,       &Mix_AllocateChannels, &Mix_LoadWAV_RW,
                                  &Mix_FreeChunk, &Mix_PlayChannelTimed, &Mix_HaltChannel,      &Mix_Pause,
                                  &Mix_Resume,    &Mix_Playing,          &Mix_QuerySpec};
  return &table;
}

#endif

}  // namespace

const MixerLibrary* mixerLibrary() {
  // Threads arriving together wait for one load(); a null result is kept too, so a failed load is
  // not retried.
  static const MixerLibrary* const library = load();
  return library;
}

}  // namespace wl
