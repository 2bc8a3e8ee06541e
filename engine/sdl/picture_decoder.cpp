#include "engine/sdl/picture_decoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <new>
#include <system_error>

#include "engine/sdl/image_variants.h"
#include "engine/sdl/picture_header.h"
#include "engine/sdl/regular_file.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <sys/stat.h>
#endif

namespace wl {

#ifdef __EMSCRIPTEN__
namespace {

// The page's worker for pictures (web/js/pictures.js); without it every answer is "not there".
EM_JS(int, wl_pictures_ask, (const char* path), {
  var p = Module['wavelornPictures'];
  return p && p.ask(UTF8ToString(path)) ? 1 : 0;
});
EM_JS(int, wl_pictures_state, (const char* path), {
  var p = Module['wavelornPictures'];
  return p ? p.state(UTF8ToString(path)) : 0;
});
EM_JS(int, wl_pictures_take, (const char* path, int width, int height, void* pixels, int pitch), {
  var p = Module['wavelornPictures'];
  return p && p.take(UTF8ToString(path), width, height, pixels, pitch) ? 1 : 0;
});
EM_JS(void, wl_pictures_drop, (const char* path), {
  var p = Module['wavelornPictures'];
  if (p) p.drop(UTF8ToString(path));
});

// wl_pictures_state: 0 not the worker's (never given, or refused), 1 being decoded, 2 ready.
constexpr int kPageBusy = 1;
constexpr int kPageReady = 2;
// A picture the worker has had this long is decoded here after all: a scene change that waits for
// its pictures never waits on a worker that has stalled.
constexpr double kPageWaitMs = 3000;

// The pixels the page's worker decoded from this file, when they are ready and of the size its
// header gives: straight RGBA, as the renderer takes them.
SDL_Surface* takePagePixels(const std::string& path, int width, int height) {
  SDL_Surface* s = nullptr;
  if (wl_pictures_state(path.c_str()) == kPageReady) {
    s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s && !wl_pictures_take(path.c_str(), width, height, s->pixels, s->pitch)) {
      SDL_FreeSurface(s);
      s = nullptr;
    }
  }
  // Decoded here or not at all: the worker's copy is of no further use.
  wl_pictures_drop(path.c_str());
  return s;
}

}  // namespace
#endif

void SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

// The game's pictures are PNG or JPEG by their names, and only those decoders see them: a file
// whose bytes look like another format (an SVG, say) would reach a decoder that leaks on bad data.
// A damaged header may claim any size; one beyond every picture of the game is refused unread.
// Only a regular file is read (a FIFO in its place would hold the decoder up for good), and it is
// opened once, so the header checked is the one decoded.
SDL_Surface* decodePictureFile(const std::string& path) {
  SDL_RWops* file = openRegularFileRW(path);
  if (!file) return nullptr;
  std::string head(kPictureHeaderBytes, '\0');
  head.resize(SDL_RWread(file, head.data(), 1, head.size()));
  const auto size = declaredPictureSize(head);
  if (!size || size->width <= 0 || size->height <= 0 || size->width > kMaxPictureSide ||
      size->height > kMaxPictureSide || SDL_RWseek(file, 0, RW_SEEK_SET) != 0) {
    SDL_RWclose(file);
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  if (SDL_Surface* s = takePagePixels(path, size->width, size->height)) {
    SDL_RWclose(file);
    return s;
  }
#endif
  const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
  SDL_Surface* s = jpeg ? IMG_LoadJPG_RW(file) : IMG_LoadPNG_RW(file);
  SDL_RWclose(file);
  return s;
}

namespace {

// The surface as the renderer will upload it without a conversion of its own. SDL would convert a
// surface of another format (a JPEG's 24-bit pixels, a palette) the same way on the main thread:
// colour keys and palette transparency become alpha, opaque pictures get an alpha of 1 throughout.
SurfacePtr readyForUpload(SDL_Surface* decoded, Uint32 format) {
  SurfacePtr s(decoded);
  if (s->format->format == format && !SDL_HasColorKey(s.get())) return s;
  return SurfacePtr(SDL_ConvertSurfaceFormat(s.get(), format, 0));
}

}  // namespace

int PictureDecoder::defaultThreads() {
#ifdef __EMSCRIPTEN__
  return 0;
#else
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 3);
#endif
}

PictureDecoder::PictureDecoder(std::string assetsDir, [[maybe_unused]] int threads)
    : assetsDir_(std::move(assetsDir)),
#ifdef __EMSCRIPTEN__
      threads_(0),
#else
      threads_(std::max(threads, 0)),
#endif
      uploadFormat_(SDL_PIXELFORMAT_RGBA32) {
  // The decoders set themselves up on first use, which is not safe from several threads at once.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  // So does SDL's table of what the processor can do, which its pixel converters in the workers
  // and its sound converters on the main thread both read: a reader that comes while another
  // thread is filling it in sees a processor without SSE2, and on x86-64 the sound converters
  // then are not chosen at all, so the sound being loaded fails and stays silent. Filled in
  // here, before any worker exists.
  SDL_HasSSE2();
}

PictureDecoder::~PictureDecoder() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  queued_.notify_all();
#ifndef __EMSCRIPTEN__
  for (std::thread& t : workers_) t.join();
#else
  for (const auto& [key, job] : jobs_)
    if (!job.pagePath.empty()) wl_pictures_drop(job.pagePath.c_str());
  for (const auto& [key, path] : foreseen_) wl_pictures_drop(path.c_str());
#endif
}

void PictureDecoder::setUploadFormat(std::uint32_t sdlPixelFormat) {
  const std::lock_guard lock(mutex_);
  uploadFormat_ = sdlPixelFormat;
}

std::uint32_t PictureDecoder::uploadFormat() const {
  const std::lock_guard lock(mutex_);
  return uploadFormat_;
}

void PictureDecoder::startWorkers() {
#ifndef __EMSCRIPTEN__
  // Called with the lock held: the new workers wait for it before they look at the queue.
  try {
    for (int i = 0; i < threads_; ++i) workers_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
    // Fewer workers, or none: what they cannot get to is decoded on the calling thread.
    threads_ = static_cast<int>(workers_.size());
  }
#endif
}

void PictureDecoder::request(const std::string& file, const std::string& suffix) {
  const std::lock_guard lock(mutex_);
  auto [it, fresh] = jobs_.try_emplace(Key{file, suffix});
  if (!fresh) {
    it->second.cancelled = false;  // wanted again while it was being decoded
    return;
  }
  queue_.push_back(it->first);
#ifndef __EMSCRIPTEN__
  if (threads_ > 0 && workers_.empty()) startWorkers();
#else
  // Given to the worker ahead: the job takes the worker's pixels over.
  foreseen_.erase(it->first);
  askPage(it->first, it->second);
#endif
  queued_.notify_one();
}

DecodedPicture PictureDecoder::take(const std::string& file, const std::string& suffix) {
  const Key key{file, suffix};
  std::unique_lock lock(mutex_);
  auto it = jobs_.find(key);
  if (it != jobs_.end() && it->second.state == State::Queued) {
    // Decoding it here is sooner than waiting for a worker to come to it.
    jobs_.erase(it);
    it = jobs_.end();
  }
  if (it != jobs_.end()) {
    it->second.cancelled = false;
    finished_.wait(lock, [&] {
      it = jobs_.find(key);
      return it == jobs_.end() || it->second.state == State::Done;
    });
    if (it != jobs_.end()) {
      DecodedPicture picture = std::move(it->second.picture);
      jobs_.erase(it);
      done_.erase(std::find(done_.begin(), done_.end(), key));
      return picture;
    }
  }
  const Uint32 format = uploadFormat_;
  lock.unlock();
  return decode(assetsDir_, file, suffix, format);
}

bool PictureDecoder::takeFinished(std::string& file, std::string& suffix, DecodedPicture& picture) {
  const std::lock_guard lock(mutex_);
  const auto it = popFirst(done_, State::Done);
  if (it == jobs_.end()) return false;
  file = it->first.first;
  suffix = it->first.second;
  picture = std::move(it->second.picture);
  jobs_.erase(it);
  return true;
}

bool PictureDecoder::waitFinished(double ms) {
  std::unique_lock lock(mutex_);
  const auto onItsWay = [this] {
    return threads_ > 0 && std::any_of(jobs_.begin(), jobs_.end(), [](const auto& j) {
             return j.second.state != State::Done && !j.second.cancelled;
           });
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(std::max(ms, 0.0));
  finished_.wait_until(lock, until, [&] { return !done_.empty() || !onItsWay(); });
  return !done_.empty();
}

bool PictureDecoder::decodeQueued() {
  std::unique_lock lock(mutex_);
  return runOne(lock);
}

void PictureDecoder::cancel(const std::string& file, const std::string& suffix) {
  const Key key{file, suffix};
  SurfacePtr unwanted;  // freed once the lock is let go
  {
    const std::lock_guard lock(mutex_);
    auto it = jobs_.find(key);
    if (it == jobs_.end()) return;
    switch (it->second.state) {
      case State::Queued:
#ifdef __EMSCRIPTEN__
        if (!it->second.pagePath.empty()) wl_pictures_drop(it->second.pagePath.c_str());
#endif
        jobs_.erase(it);  // its place in the queue is skipped
        break;
      case State::Working:
        it->second.cancelled = true;
        break;
      case State::Done:
        unwanted = std::move(it->second.picture.surface);
        jobs_.erase(it);
        done_.erase(std::find(done_.begin(), done_.end(), key));
        break;
    }
  }
}

void PictureDecoder::foresee([[maybe_unused]] const std::string& file, [[maybe_unused]] const std::string& suffix) {
#ifdef __EMSCRIPTEN__
  const std::lock_guard lock(mutex_);
  Key key{file, suffix};
  if (jobs_.count(key) != 0 || foreseen_.count(key) != 0) return;
  std::string path = firstFile(key);
  // Not there yet: asked again when foreseen again. A worker that will not take it: left to the
  // request.
  if (path.empty() || !wl_pictures_ask(path.c_str())) return;
  foreseen_.emplace(std::move(key), std::move(path));
#endif
}

void PictureDecoder::forget([[maybe_unused]] const std::string& file, [[maybe_unused]] const std::string& suffix) {
#ifdef __EMSCRIPTEN__
  const std::lock_guard lock(mutex_);
  const auto it = foreseen_.find(Key{file, suffix});
  if (it == foreseen_.end()) return;
  wl_pictures_drop(it->second.c_str());
  foreseen_.erase(it);
#endif
}

std::size_t PictureDecoder::foreseenCount() const {
#ifdef __EMSCRIPTEN__
  const std::lock_guard lock(mutex_);
  return foreseen_.size();
#else
  return 0;
#endif
}

bool PictureDecoder::pending(const std::string& file, const std::string& suffix) const {
  const std::lock_guard lock(mutex_);
  auto it = jobs_.find(Key{file, suffix});
  return it != jobs_.end() && !it->second.cancelled;
}

std::size_t PictureDecoder::pendingCount() const {
  const std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(jobs_.begin(), jobs_.end(), [](const auto& j) { return !j.second.cancelled; }));
}

std::map<PictureDecoder::Key, PictureDecoder::Job>::iterator PictureDecoder::popFirst(std::deque<Key>& order,
                                                                                      State state) {
  while (!order.empty()) {
    const auto it = jobs_.find(order.front());
    order.pop_front();
    if (it != jobs_.end() && it->second.state == state) return it;
  }
  return jobs_.end();
}

#ifdef __EMSCRIPTEN__
std::string PictureDecoder::firstFile(const Key& key) const {
  for (const std::string& name : variantCandidates(key.first, key.second)) {
    std::string path = assetsDir_ + "/" + name;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
  }
  return {};
}

void PictureDecoder::askPage(const Key& key, Job& job) const {
  std::string path = firstFile(key);
  if (!path.empty() && wl_pictures_ask(path.c_str())) {
    job.pagePath = std::move(path);
    job.askedMs = emscripten_get_now();
  }
}

std::map<PictureDecoder::Key, PictureDecoder::Job>::iterator PictureDecoder::popReady() {
  for (auto q = queue_.begin(); q != queue_.end();) {
    const auto it = jobs_.find(*q);
    if (it == jobs_.end() || it->second.state != State::Queued) {
      q = queue_.erase(q);
      continue;
    }
    Job& job = it->second;
    // A file that was not there when it was asked for may have come since.
    if (job.pagePath.empty()) askPage(it->first, job);
    if (!job.pagePath.empty() && wl_pictures_state(job.pagePath.c_str()) == kPageBusy &&
        emscripten_get_now() - job.askedMs < kPageWaitMs) {
      ++q;  // the page's worker is on it: its pixels will be taken when they are ready
      continue;
    }
    queue_.erase(q);
    return it;
  }
  return jobs_.end();
}
#endif

bool PictureDecoder::runOne(std::unique_lock<std::mutex>& lock) {
#ifdef __EMSCRIPTEN__
  const auto it = popReady();
#else
  const auto it = popFirst(queue_, State::Queued);
#endif
  if (it == jobs_.end()) return false;
  // A job being decoded stays where it is: nothing but its own decoding takes it out.
  it->second.state = State::Working;
  const Key& key = it->first;
  const Uint32 format = uploadFormat_;
  lock.unlock();
  DecodedPicture picture;
  try {
    picture = decode(assetsDir_, key.first, key.second, format);
  } catch (const std::bad_alloc&) {
    // Out of memory: the picture counts as missing, as a failed decode does.
  }
  lock.lock();
  if (it->second.cancelled) {
    jobs_.erase(it);
    lock.unlock();
    picture = {};  // freed outside the lock
    lock.lock();
  } else {
    it->second.picture = std::move(picture);
    it->second.state = State::Done;
    done_.push_back(it->first);
  }
  finished_.notify_all();
  return true;
}

#ifndef __EMSCRIPTEN__
void PictureDecoder::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    queued_.wait(lock, [this] { return closing_ || !queue_.empty(); });
    if (closing_) break;
    runOne(lock);
  }
  lock.unlock();
  // SDL keeps an error text for each thread that met an error; only its own threads free it.
  SDL_TLSCleanup();
}
#endif

DecodedPicture PictureDecoder::decode(const std::string& assetsDir, const std::string& file, const std::string& suffix,
                                      std::uint32_t uploadFormat, std::size_t first) {
  const std::vector<std::string> names = variantCandidates(file, suffix);
  for (std::size_t i = first; i < names.size(); ++i) {
    std::string path = assetsDir + "/" + names[i];
    SDL_Surface* s = decodePictureFile(path);
    if (!s) continue;
    SurfacePtr ready = readyForUpload(s, uploadFormat);
    if (!ready) continue;
    return {std::move(ready), std::move(path), i};
  }
  return {};
}

}  // namespace wl
