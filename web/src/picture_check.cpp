// The game's own decoding of one picture file, for the page to compare with what its worker for
// pictures decodes (web/js/pictures.js, check): the file as the picture decoder reads it when the
// worker has nothing for it, in the pixel format the renderer takes (straight RGBA).
#include <SDL2/SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/sdl/picture_decoder.h"

namespace {

std::vector<std::uint32_t> decoded;  // width, height, then the pixels row by row
char asked[1024];                    // the path, written here by the page

}  // namespace

// Where the page writes the path to decode (UTF-8, ended by a zero byte), and its room.
extern "C" EMSCRIPTEN_KEEPALIVE char* wavelorn_decode_path() { return asked; }
extern "C" EMSCRIPTEN_KEEPALIVE int wavelorn_decode_path_room() { return static_cast<int>(sizeof asked); }

// The width, height and RGBA pixels of the file named in wavelorn_decode_path() as the game
// decodes it itself; nullptr when it cannot be decoded. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint32_t* wavelorn_decode_here() {
  decoded.clear();
  asked[sizeof asked - 1] = '\0';
  wl::SurfacePtr file(wl::decodePictureFile(asked));
  if (!file) return nullptr;
  wl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return nullptr;
  const int w = rgba->w, h = rgba->h;
  decoded.assign(2 + static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  decoded[0] = static_cast<std::uint32_t>(w);
  decoded[1] = static_cast<std::uint32_t>(h);
  for (int y = 0; y < h; ++y)
    std::memcpy(&decoded[2 + static_cast<std::size_t>(y) * w], static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(w) * 4);
  return decoded.data();
}
