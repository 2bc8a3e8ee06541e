#include "engine/sdl/texture_cache.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/display.h"

namespace wl {

namespace {

// Frames a picture outlives its last object: particles come and go, and a scene's pictures are
// gone before the next scene change can start (which waits at least 100 ms).
constexpr std::int64_t kGraceFrames = 2;

// Until an upload has been timed, one is taken to cost this much per byte of pixels: a phone's
// browser at its slowest (a 1386 x 720 picture in 20 ms).
constexpr double kGuessMsPerByte = 20.0 / (1386.0 * 720 * 4);
// Uploads smaller than this are timed mostly for what every upload costs whatever its size; only
// bigger ones set the rate.
constexpr std::size_t kRateSampleBytes = 256 * 1024;

std::size_t pixelBytes(const SDL_Surface* s) {
  return s ? static_cast<std::size_t>(s->h) * static_cast<std::size_t>(s->pitch) : 0;
}

double msSince(Uint64 t0) {
  return static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

SDL_Texture* uploadLinear(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t) {
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  return t;
}

// The format the renderer takes decoded pictures in without converting them: RGBA32 where it can
// (OpenGL copies it straight, where ARGB8888 has its bytes swapped on the way), else ARGB8888,
// which every renderer of SDL's has.
bool rendererTakes(SDL_Renderer* r, Uint32 format) {
  SDL_RendererInfo info;
  if (!r || SDL_GetRendererInfo(r, &info) != 0) return false;
  const auto end = info.texture_formats + info.num_texture_formats;
  return std::find(info.texture_formats, end, format) != end;
}

Uint32 uploadFormatFor(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (!r || SDL_GetRendererInfo(r, &info) != 0) return SDL_PIXELFORMAT_RGBA32;
  const auto begin = info.texture_formats, end = info.texture_formats + info.num_texture_formats;
  const auto has = [&](Uint32 f) { return std::find(begin, end, f) != end; };
  if (has(SDL_PIXELFORMAT_RGBA32)) return SDL_PIXELFORMAT_RGBA32;
  return has(SDL_PIXELFORMAT_ARGB8888) ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
}

// Main-thread time spent on pictures, added up for the benchmarks.
class LoadClock {
 public:
  explicit LoadClock(double& total) : total_(total), start_(SDL_GetPerformanceCounter()) {}
  ~LoadClock() {
    total_ += static_cast<double>(SDL_GetPerformanceCounter() - start_) * 1000.0 /
              static_cast<double>(SDL_GetPerformanceFrequency());
  }
  LoadClock(const LoadClock&) = delete;
  LoadClock& operator=(const LoadClock&) = delete;

 private:
  double& total_;
  Uint64 start_;
};

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string assetsDir, std::shared_ptr<PictureDecoder> decoder)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), decoder_(std::move(decoder)) {
  if (!decoder_ || decoder_->assetsDir() != assetsDir_) decoder_ = std::make_shared<PictureDecoder>(assetsDir_);
  decoder_->setUploadFormat(uploadFormatFor(renderer_));
  // Bands go into a texture made in the decoded pictures' own format, which is what a whole
  // picture's upload makes too; a renderer that does not take it has its pictures uploaded whole.
  if (rendererTakes(renderer_, decoder_->uploadFormat())) bandFormat_ = decoder_->uploadFormat();
  bandUpload_ = SDL_UpdateTexture;
}

TextureCache::~TextureCache() {
  dropBand();
  for (auto& [name, e] : entries_) free(e);
  if (placeholder_) SDL_DestroyTexture(placeholder_);
  // A shared decoder outlives the cache: what only this cache wanted is let go.
  for (const auto& [file, r] : requested_) decoder_->cancel(file, r.suffix);
  for (const auto& [file, r] : foreseen_) decoder_->forget(file, r.suffix);
}

void TextureCache::free(Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  if (e.mask) SDL_DestroyTexture(e.mask);
  e.texture = e.mask = nullptr;
}

void TextureCache::load(Entry& e, const std::string& file, const char* suffix) {
  const LoadClock clock(loadMs_);
  if (band_ && band_->file == file) {
    // Drawn before its last band is in: the rest goes up now.
    if (band_->suffix == suffix) {
      advanceBand(0, true);
      return;
    }
    dropBand();
  }
  if (auto r = requested_.find(file); r != requested_.end()) {
    // Asked for at another size (the window changed): that one is of no use now.
    if (r->second.suffix != suffix) decoder_->cancel(file, r->second.suffix);
    requested_.erase(r);
  }
  e.suffix = suffix;
  upload(e, file, decoder_->take(file, suffix));
}

void TextureCache::upload(Entry& e, const std::string& file, DecodedPicture picture) {
  free(e);
  e.path.clear();
  e.width = e.height = 0;
  while (picture.surface) {
    e.texture = uploadLinear(renderer_, picture.surface.get());
    ++uploads_;
    e.width = picture.surface->w;
    e.height = picture.surface->h;
    if (e.texture) {
      e.path = std::move(picture.path);
      return;
    }
    // A picture the renderer refuses: the next variant, as loading would have gone on to.
    picture = PictureDecoder::decode(assetsDir_, file, e.suffix, decoder_->uploadFormat(), picture.candidate + 1);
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

void TextureCache::want(const std::string& file, const char* suffix) {
  if (auto it = entries_.find(file); it != entries_.end() && it->second.suffix == suffix) {
    it->second.lastWanted = frame_;
    return;
  }
  // Decoded ahead, or on its way to it: the request takes it over.
  if (auto f = foreseen_.find(file); f != foreseen_.end()) {
    if (f->second.suffix != suffix) decoder_->forget(file, f->second.suffix);
    foreseen_.erase(f);
  }
  auto [r, fresh] = requested_.try_emplace(file);
  if (fresh || r->second.suffix != suffix) {
    if (!fresh) decoder_->cancel(file, r->second.suffix);
    if (band_ && band_->file == file) dropBand();
    r->second.suffix = suffix;
    decoder_->request(file, suffix);
  }
  r->second.lastWanted = frame_;
}

void TextureCache::markTree(const Group& g, const char* suffix) {
  for (std::size_t i = 0; i < g.numChildren(); ++i) {
    const DisplayObject* o = g.child(i);
    switch (o->kind()) {
      case ObjectKind::Group:
        markTree(static_cast<const Group&>(*o), suffix);
        break;
      case ObjectKind::Image:
      case ObjectKind::Particle:
        want(static_cast<const Image*>(o)->file(), suffix);
        break;
      default:
        break;
    }
  }
}

void TextureCache::keepTreeLoaded(const Group& root, const char* suffix) { markTree(root, suffix); }

void TextureCache::keepLoaded(const std::vector<std::string>& files, const char* suffix) {
  for (const std::string& file : files) want(file, suffix);
}

void TextureCache::keepDecoded(const std::vector<std::string>& files, const char* suffix) {
  for (const std::string& file : files) {
    if (auto e = entries_.find(file); e != entries_.end() && e->second.suffix == suffix) continue;
    if (auto r = requested_.find(file); r != requested_.end() && r->second.suffix == suffix) continue;
    auto [f, fresh] = foreseen_.try_emplace(file);
    if (!fresh && f->second.suffix != suffix) decoder_->forget(file, f->second.suffix);
    f->second.suffix = suffix;
    f->second.lastWanted = frame_;
    // Asked each frame: a file that was not there yet is asked for once it is.
    decoder_->foresee(file, suffix);
  }
}

void TextureCache::prefetch(double budgetMs, bool withinBudget) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const auto left = [&] { return budgetMs - msSince(start); };
  bool uploaded = false;
  bool decoded = false;
  if (band_) {
    // A picture on its way up in bands goes on first, a band at least.
    const LoadClock clock(loadMs_);
    if (!advanceBand(std::max(left(), 0.0), !withinBudget)) return;
    uploaded = true;
  }
  std::string file, suffix;
  DecodedPicture picture;
  while (!uploaded || left() > 0) {
    if (!decoder_->takeFinished(file, suffix, picture)) {
      if (decoder_->threads() == 0) {
        // Without workers the waiting pictures are decoded here, as the budget allows: the first
        // of a call always, a further one only when the time left would hold a typical decode, so
        // that the frame after is not kept waiting for one begun at the end of the budget.
        if (left() <= 0 || (decoded && left() < decodeMs_)) break;
        const Uint64 t0 = SDL_GetPerformanceCounter();
        {
          const LoadClock clock(loadMs_);
          if (!decoder_->decodeQueued()) break;
        }
        const double ms = msSince(t0);
        decodeMs_ = decodeMs_ > 0 ? 0.75 * decodeMs_ + 0.25 * ms : ms;
        decoded = true;
      } else if (requested_.empty() || !decoder_->waitFinished(left())) {
        // The rest of the budget goes to waiting for a picture the workers are on, not beyond.
        break;
      }
      continue;
    }
    auto r = requested_.find(file);
    // Wanted by no one now, or at another size: dropped with `picture`.
    if (r == requested_.end() || r->second.suffix != suffix) continue;
    const std::size_t bytes = pixelBytes(picture.surface.get());
    if (withinBudget && uploadCost(bytes) > left()) {
      // More than the budget left holds: it goes up in bands from here on, the first one now
      // unless what is left would not hold an eighth of it (then it starts the next call).
      band_ = Band{file, suffix, std::move(picture)};
      if (uploaded && (!bandable(band_->picture.surface.get()) || left() < uploadCost(bytes) / 8)) break;
      const LoadClock clock(loadMs_);
      if (!advanceBand(std::max(left(), 0.0))) break;
      uploaded = true;
      continue;
    }
    uploadRequested(file, std::move(picture));
    uploaded = true;
  }
}

void TextureCache::uploadRequested(const std::string& file, DecodedPicture picture) {
  auto r = requested_.find(file);
  Entry& e = entries_[file];
  e.suffix = r->second.suffix;
  e.lastWanted = r->second.lastWanted;
  requested_.erase(r);
  const std::size_t bytes = pixelBytes(picture.surface.get());
  const Uint64 t0 = SDL_GetPerformanceCounter();
  {
    const LoadClock clock(loadMs_);
    upload(e, file, std::move(picture));
  }
  measureUpload(bytes, msSince(t0));
}

double TextureCache::uploadCost(std::size_t bytes) const {
  return uploadFixedMs_ + static_cast<double>(bytes) * (uploadMsPerByte_ > 0 ? uploadMsPerByte_ : kGuessMsPerByte);
}

void TextureCache::measureUpload(std::size_t bytes, double ms) {
  const double perByte = uploadMsPerByte_ > 0 ? uploadMsPerByte_ : kGuessMsPerByte;
  if (bytes < kRateSampleBytes) {
    // A small one's time is mostly what any upload costs (a texture made, the call itself).
    const double fixed = std::max(0.0, ms - static_cast<double>(bytes) * perByte);
    uploadFixedMs_ = 0.75 * uploadFixedMs_ + 0.25 * fixed;
    return;
  }
  const double rate = std::max(0.0, ms - uploadFixedMs_) / static_cast<double>(bytes);
  uploadMsPerByte_ = uploadMsPerByte_ > 0 ? 0.75 * uploadMsPerByte_ + 0.25 * rate : rate;
}

bool TextureCache::bandable(SDL_Surface* s) const {
  return s && bandFormat_ != 0 && s->format->format == bandFormat_ && !SDL_MUSTLOCK(s) &&
         !SDL_HasColorKey(s);
}

bool TextureCache::advanceBand(double ms, bool whole) {
  Band& b = *band_;
  SDL_Surface* s = b.picture.surface.get();
  bool refused = !bandable(s);
  if (!refused && !b.texture) {
    b.texture = SDL_CreateTexture(renderer_, s->format->format, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (b.texture) {
      SDL_SetTextureScaleMode(b.texture, SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
    }
    refused = b.texture == nullptr;
  }
  if (!refused) {
    const int rowsLeft = s->h - b.rows;
    const double rowMs = uploadCost(static_cast<std::size_t>(s->pitch)) - uploadFixedMs_;
    // An eighth of the picture at least, so that none takes more than eight passes.
    const int least = (s->h + 7) / 8;
    const int fit = static_cast<int>((ms - uploadFixedMs_) / std::max(rowMs, 1e-9));
    const int rows = whole ? rowsLeft : std::clamp(fit, std::min(least, rowsLeft), rowsLeft);
    const SDL_Rect rect{0, b.rows, s->w, rows};
    const Uint64 t0 = SDL_GetPerformanceCounter();
    refused = bandUpload_(b.texture, &rect, static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(b.rows) * s->pitch,
                          s->pitch) != 0;
    measureUpload(static_cast<std::size_t>(rows) * static_cast<std::size_t>(s->pitch), msSince(t0));
    ++bands_;
    if (!refused) {
      b.rows += rows;
      if (b.rows < s->h) return false;
    }
  }
  auto r = requested_.find(b.file);
  Entry& e = entries_[b.file];
  e.suffix = b.suffix;
  e.lastWanted = r->second.lastWanted;
  requested_.erase(r);
  if (refused) {
    // Taken up whole instead, with the fallback of a whole picture's upload (the next variant).
    std::string file = b.file;
    DecodedPicture picture = std::move(b.picture);
    dropBand();
    upload(e, file, std::move(picture));
  } else {
    finishBand(e);
  }
  return true;
}

void TextureCache::finishBand(Entry& e) {
  free(e);
  e.texture = band_->texture;
  e.path = std::move(band_->picture.path);
  e.width = band_->picture.surface->w;
  e.height = band_->picture.surface->h;
  band_->texture = nullptr;
  band_.reset();
  ++uploads_;
}

void TextureCache::dropBand() {
  if (band_ && band_->texture) SDL_DestroyTexture(band_->texture);
  band_.reset();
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
  for (auto it = requested_.begin(); it != requested_.end();) {
    if (it->second.lastWanted + kGraceFrames < frame_) {
      decoder_->cancel(it->first, it->second.suffix);
      if (band_ && band_->file == it->first) dropBand();
      it = requested_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = foreseen_.begin(); it != foreseen_.end();) {
    if (it->second.lastWanted + kGraceFrames < frame_) {
      decoder_->forget(it->first, it->second.suffix);
      it = foreseen_.erase(it);
    } else {
      ++it;
    }
  }
  lastFile_ = nullptr;
  lastEntry_ = nullptr;
}

SDL_Texture* TextureCache::maskOf(const Entry& e) {
  if (e.mask || e.path.empty()) return e.mask;
  SDL_Surface* loaded = decodePictureFile(e.path);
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
  // A picture half uploaded has its whole texture already.
  if (band_ && band_->texture) n += static_cast<std::size_t>(band_->picture.surface->w) * band_->picture.surface->h * 4;
  return n;
}

}  // namespace wl
