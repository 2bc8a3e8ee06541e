// Run-time text as textures: each distinct text, pixel size and language is drawn once, in white,
// and tinted when it is drawn; texts not shown for a few seconds are freed. The texts a frame
// holds but does not draw (a scene built off-screen, a label not shown yet) can be rendered
// ahead, in the time a frame leaves, and kept: drawn at last, they cost nothing more.
#pragma once

#include <cstddef>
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
  // The text for this frame, rendered now if it is not yet.
  const Entry& get(const std::string& text, int px, const std::string& language);
  // Keeps the text for this frame if it is rendered already; false when it is not.
  bool keep(const std::string& text, int px, const std::string& language);
  // Rendered already: drawing it now renders nothing.
  [[nodiscard]] bool has(const std::string& text, int px, const std::string& language) const {
    return entries_.count(key(text, px, language)) != 0;
  }
  void evictUnused();

  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  // Texts rendered into textures since construction, for the benchmarks and the frame log.
  [[nodiscard]] std::size_t renders() const { return renders_; }

 private:
  static std::string key(const std::string& text, int px, const std::string& language);

  SDL_Renderer* renderer_;
  TextShaper& shaper_;
  std::unordered_map<std::string, Entry> entries_;
  std::int64_t frame_ = 0;
  std::size_t renders_ = 0;
};

}  // namespace wl
