#include "engine/sdl/texture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/display.h"
#include "engine/sdl/image_variants.h"
#include "engine/sdl/picture_header.h"

namespace wl {

namespace {

// Frames a picture outlives its last object: particles come and go, and a scene's pictures are
// gone before the next scene change can start (which waits at least 100 ms).
constexpr std::int64_t kGraceFrames = 2;

// The game's pictures are PNG or JPEG by their names, and only those decoders see them: a file
// whose bytes look like another format (an SVG, say) would reach a decoder that leaks on bad data.
// A damaged header may claim any size; one beyond every picture of the game is refused unread.
SDL_Surface* loadPicture(const std::string& path) {
  const auto size = declaredPictureSizeOfFile(path);
  if (!size || size->width <= 0 || size->height <= 0 || size->width > kMaxPictureSide || size->height > kMaxPictureSide)
    return nullptr;
  const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return nullptr;
  SDL_Surface* s = jpeg ? IMG_LoadJPG_RW(file) : IMG_LoadPNG_RW(file);
  SDL_RWclose(file);
  return s;
}

SDL_Texture* uploadLinear(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t) {
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  return t;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string assetsDir)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)) {}

TextureCache::~TextureCache() {
  for (auto& [name, e] : entries_) free(e);
  if (placeholder_) SDL_DestroyTexture(placeholder_);
}

void TextureCache::free(Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  if (e.mask) SDL_DestroyTexture(e.mask);
  e.texture = e.mask = nullptr;
}

void TextureCache::load(Entry& e, const std::string& file, const char* suffix) {
  const Uint64 start = SDL_GetPerformanceCounter();
  struct Clock {
    double& total;
    Uint64 start;
    ~Clock() {
      total += static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
  } clock{loadMs_, start};
  free(e);
  e.suffix = suffix;
  e.path.clear();
  e.width = e.height = 0;
  for (const std::string& name : variantCandidates(file, suffix)) {
    const std::string path = assetsDir_ + "/" + name;
    SDL_Surface* s = loadPicture(path);
    if (!s) continue;
    e.texture = uploadLinear(renderer_, s);
    e.width = s->w;
    e.height = s->h;
    SDL_FreeSurface(s);
    if (e.texture) {
      e.path = path;
      return;
    }
  }
}

const TextureCache::Entry& TextureCache::get(const std::string& file, const char* suffix) {
  if (lastFile_ && *lastFile_ == file && lastEntry_->suffix == suffix) {
    lastEntry_->lastWanted = frame_;
    return *lastEntry_;
  }
  auto [it, fresh] = entries_.try_emplace(file);
  Entry& e = it->second;
  if (fresh || e.suffix != suffix) load(e, file, suffix);
  e.lastWanted = frame_;
  lastFile_ = &it->first;
  lastEntry_ = &e;
  return e;
}

void TextureCache::markTree(const Group& g, const char* suffix) {
  for (std::size_t i = 0; i < g.numChildren(); ++i) {
    const DisplayObject* o = g.child(i);
    switch (o->kind()) {
      case ObjectKind::Group:
        markTree(static_cast<const Group&>(*o), suffix);
        break;
      case ObjectKind::Image:
      case ObjectKind::Particle: {
        const std::string& file = static_cast<const Image*>(o)->file();
        auto it = entries_.find(file);
        if (it == entries_.end() || it->second.suffix != suffix)
          queue_.push_back(file);
        else
          it->second.lastWanted = frame_;
        break;
      }
      default:
        break;
    }
  }
}

void TextureCache::keepTreeLoaded(const Group& root, const char* suffix) {
  queue_.clear();
  queueSuffix_ = suffix;
  markTree(root, suffix);
}

void TextureCache::prefetch(double budgetMs) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  for (const std::string& file : queue_) {
    if (static_cast<double>(SDL_GetPerformanceCounter() - start) > budgetMs * ticksPerMs) break;
    get(file, queueSuffix_.c_str());
  }
  queue_.clear();
}

void TextureCache::evictUnwanted() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastWanted + kGraceFrames < frame_) {
      free(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  lastFile_ = nullptr;
  lastEntry_ = nullptr;
}

SDL_Texture* TextureCache::maskOf(const Entry& e) {
  if (e.mask || e.path.empty()) return e.mask;
  SDL_Surface* loaded = loadPicture(e.path);
  SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint8* p = row + 4 * x;
      p[0] = p[1] = p[2] = p[3];
    }
  }
  SDL_UnlockSurface(s);
  e.mask = uploadLinear(renderer_, s);
  SDL_FreeSurface(s);
  return e.mask;
}

SDL_Texture* TextureCache::placeholder() {
  if (placeholder_) return placeholder_;
  constexpr int kCells = 8;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kCells, kCells, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < kCells; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < kCells; ++x) {
      const Uint8 v = ((x + y) % 2) ? 200 : 240;
      Uint8* p = row + 4 * x;
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  }
  SDL_UnlockSurface(s);
  placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  // Crisp squares, so that the stand-in never looks like a blurred real picture.
  if (placeholder_) SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
  return placeholder_;
}

std::size_t TextureCache::textureBytes() const {
  std::size_t n = 0;
  for (const auto& [name, e] : entries_) {
    const std::size_t one = static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4;
    n += (e.texture ? one : 0) + (e.mask ? one : 0);
  }
  return n;
}

}  // namespace wl
