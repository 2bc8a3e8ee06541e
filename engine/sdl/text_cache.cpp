/*
 * Keeps rendered text as textures in a map keyed by language, pixel size and text. A frame fetches
 * texts with get() or renews existing ones with keep(), and evictUnused() later drops what neither
 * has touched. The map owns the textures, so a reference from get() holds only until its entry is
 * evicted.
 */
#include "engine/sdl/text_cache.h"

#include <SDL2/SDL.h>

#include "engine/sdl/text_shaper.h"

namespace wl {

namespace {
// An entry last used in frame 10 stays through frame 100 and goes in frame 101.
constexpr std::int64_t kKeepFrames = 90;
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

std::string TextCache::key(const std::string& text, int px, const std::string& language) {
  std::string k = language;
  k += '\x1f';
  k += std::to_string(px);
  k += '\x1f';
  k += text;
  return k;
}

const TextCache::Entry& TextCache::get(const std::string& text, int px, const std::string& language) {
  auto [it, fresh] = entries_.try_emplace(key(text, px, language));
  Entry& e = it->second;
  e.lastUsed = frame_;
  // A render that gave nothing leaves its empty entry behind, so it is not tried again each frame.
  if (!fresh) return e;
  ++renders_;
  if (SDL_Surface* s = shaper_.render(text, px, language)) {
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.width = s->w;
    e.height = s->h;
    SDL_FreeSurface(s);
    if (e.texture) {
      SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
  }
  return e;
}

bool TextCache::keep(const std::string& text, int px, const std::string& language) {
  auto it = entries_.find(key(text, px, language));
  if (it == entries_.end()) return false;
  it->second.lastUsed = frame_;
  return true;
}

void TextCache::evictUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastUsed + kKeepFrames < frame_) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace wl
