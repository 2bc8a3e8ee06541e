// Pictures as textures of one renderer, loaded once per file name at the variant the content scale
// asks for, and freed when no object in the display tree uses them any more. A picture that is
// missing or cannot be decoded is remembered as missing and drawn as a placeholder.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/sdl_fwd.h"

namespace wl {

class Group;

class TextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;       // nullptr: missing
    mutable SDL_Texture* mask = nullptr;  // white-on-alpha copy, made on demand (see maskOf)
    std::string suffix;                   // the variant asked for when it was loaded
    std::string path;                     // the file that was loaded
    int width = 0, height = 0;            // pixels
    std::int64_t lastWanted = 0;
  };

  TextureCache(SDL_Renderer* renderer, std::string assetsDir);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Starts a frame: pictures not wanted for a few frames are freed at its end.
  void beginFrame() { ++frame_; }
  // The picture for this frame, loaded now if needed.
  const Entry& get(const std::string& file, const char* suffix);
  // Every picture placed in the tree, shown or not, stays loaded; the ones not loaded yet are queued,
  // so that a scene built off-screen is decoded before it fades in.
  void keepTreeLoaded(const Group& root, const char* suffix);
  // Loads queued pictures until the time budget is spent.
  void prefetch(double budgetMs);
  // Frees what the tree has not held for a while.
  void evictUnwanted();

  // Colour = alpha, for drawing subtractive pictures as a multiplication where the renderer has
  // no subtraction; nullptr when it cannot be made.
  SDL_Texture* maskOf(const Entry& e);
  // A light checker, drawn in place of a missing picture.
  SDL_Texture* placeholder();

  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] std::size_t textureBytes() const;
  [[nodiscard]] bool isLoaded(const std::string& file) const { return entries_.count(file) != 0; }
  // Wall time spent decoding and uploading pictures since construction, for the benchmarks.
  [[nodiscard]] double loadMs() const { return loadMs_; }

 private:
  void load(Entry& e, const std::string& file, const char* suffix);
  void free(Entry& e);
  void markTree(const Group& g, const char* suffix);

  SDL_Renderer* renderer_;
  std::string assetsDir_;
  std::unordered_map<std::string, Entry> entries_;
  std::vector<std::string> queue_;
  std::string queueSuffix_;
  SDL_Texture* placeholder_ = nullptr;
  std::int64_t frame_ = 0;
  double loadMs_ = 0;
  // The last lookup: a particle burst draws one picture many times in a row.
  const std::string* lastFile_ = nullptr;
  Entry* lastEntry_ = nullptr;
};

}  // namespace wl
