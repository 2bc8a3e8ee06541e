// How the C library hands out memory to a game that decodes and frees pictures of many
// megabytes at every scene change.
#pragma once

namespace wl {

// Large blocks (decoded pictures, texture storage) go straight to the system and back when
// freed, instead of staying in the heap between scenes; call once, first thing in main().
void tuneMemoryForPictures();

}  // namespace wl
