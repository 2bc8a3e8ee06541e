// What a WAV file's header says about its sizes, checked against the file before any decoder
// sees it: SDL sets memory aside for the sound data as the header declares it, so a damaged
// header claiming 4 GB of sound asks for 4 GB, whatever the file holds.
#pragma once

struct SDL_RWops;

namespace wl {

// True when the stream holds a RIFF "WAVE" file whose RIFF size, and the size of every chunk in
// it, stay inside the file, and which has its "fmt " and "data" chunks. A RIFF size of 0 (left so
// by a writer that never came back to it) stands for the whole file. Anything else, other sound
// formats included, is refused. Reads from the start and leaves the stream there.
bool wavSizesFit(SDL_RWops* file);

}  // namespace wl
