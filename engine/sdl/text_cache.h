// Run-time text as textures: each distinct text, pixel size and language is drawn once, in white,
// and tinted when it is drawn; texts not shown for a few seconds are freed.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/sdl/sdl_fwd.h"

namespace wl {

class TextShaper;

class TextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // nullptr: nothing to draw (no font, empty text)
    int width = 0, height = 0;       // pixels
    std::int64_t lastUsed = 0;
  };

  TextCache(SDL_Renderer* renderer, TextShaper& shaper) : renderer_(renderer), shaper_(shaper) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  void beginFrame() { ++frame_; }
  const Entry& get(const std::string& text, int px, const std::string& language);
  void evictUnused();

 private:
  SDL_Renderer* renderer_;
  TextShaper& shaper_;
  std::unordered_map<std::string, Entry> entries_;
  std::int64_t frame_ = 0;
};

}  // namespace wl
