// Pictures decoded away from the main thread. A few worker threads read a picture's file (the best
// variant there is for the suffix asked for) and decode it into a surface already in the pixel
// format the renderer takes as it is, so that the main thread has only the upload left to do.
// Without threads (the browser build, or a decoder made with none) the queued pictures are decoded
// on the thread that asks for them, in its own time. In the browser the page decodes them in a
// worker of its own when it can (web/js/pictures.js), and the decoder takes the pixels from there.
//
// One thread (the main one) requests, takes and cancels; the workers only decode.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdl/sdl_fwd.h"

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace wl {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// One picture file decoded, as the game always loads them: only ".jpg" names reach the JPEG
// decoder and every other name the PNG one, and a header claiming a size beyond any picture of the
// game is refused unread. nullptr when the file is missing, is no regular file (a FIFO, a device:
// engine/sdl/regular_file.h), is refused or cannot be decoded.
SDL_Surface* decodePictureFile(const std::string& path);

struct DecodedPicture {
  SurfacePtr surface;         // nullptr: no variant of the picture could be decoded
  std::string path;           // the file it came from
  std::size_t candidate = 0;  // that file's place in variantCandidates
};

class PictureDecoder {
 public:
  // One fewer than the processor's cores, between 1 and 3; none in the browser.
  static int defaultThreads();

  // Pictures are looked for in `assetsDir`. The workers start with the first request; `threads`
  // of 0 (always so in the browser) decodes only on the calling thread.
  explicit PictureDecoder(std::string assetsDir, int threads = defaultThreads());
  // Waits for the pictures being decoded right now; queued ones are dropped undone.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  [[nodiscard]] const std::string& assetsDir() const { return assetsDir_; }
  [[nodiscard]] int threads() const { return threads_; }

  // The pixel format decoded pictures end up in (by default RGBA32, the quickest upload for the
  // OpenGL renderers); pictures decoded before a change keep theirs.
  void setUploadFormat(std::uint32_t sdlPixelFormat);
  [[nodiscard]] std::uint32_t uploadFormat() const;

  // Queues the picture unless it is queued, being decoded or decoded and waiting already.
  void request(const std::string& file, const std::string& suffix);
  // The picture, now: the decoded one if it is ready, after waiting if a worker is on it, and
  // otherwise (still queued, or never requested) decoded on the calling thread. It is no longer
  // the decoder's to keep.
  DecodedPicture take(const std::string& file, const std::string& suffix);
  // The oldest decoded picture not yet taken, handed over; false when none is ready.
  bool takeFinished(std::string& file, std::string& suffix, DecodedPicture& picture);
  // Waits up to `ms` for a decoded picture while the workers have one on its way; true when one
  // is ready to be taken.
  bool waitFinished(double ms);
  // Decodes the oldest queued picture on the calling thread (it then waits among the finished
  // ones); false when nothing is queued.
  bool decodeQueued();
  // The picture is no longer wanted: a queued one is dropped, a decoded one freed, and one being
  // decoded is freed as soon as it is done.
  void cancel(const std::string& file, const std::string& suffix);

  // The picture may well be requested a little later. Where the page's worker decodes pictures
  // (the browser), it is given the file now and holds the pixels until the picture is requested,
  // which then finds them ready, or forgotten; elsewhere a picture is decoded quickly enough when
  // it is requested, and nothing is done. Cheap to repeat: a picture is given to the worker once.
  void foresee(const std::string& file, const std::string& suffix);
  // No longer foreseen: the worker's pixels are let go unless the picture was requested since.
  void forget(const std::string& file, const std::string& suffix);
  // Foreseen and given to the page's worker, not requested since (always 0 outside the browser).
  [[nodiscard]] std::size_t foreseenCount() const;

  // Requested and not yet taken or cancelled (queued, being decoded or waiting).
  [[nodiscard]] bool pending(const std::string& file, const std::string& suffix) const;
  [[nodiscard]] std::size_t pendingCount() const;

  // The variants of `file` for `suffix` tried from the `first` candidate on, decoded on the calling
  // thread into the upload format.
  static DecodedPicture decode(const std::string& assetsDir, const std::string& file, const std::string& suffix,
                               std::uint32_t uploadFormat, std::size_t first = 0);

 private:
  using Key = std::pair<std::string, std::string>;  // file, suffix
  enum class State { Queued, Working, Done };
  struct Job {
    State state = State::Queued;
    bool cancelled = false;  // let go while being decoded: freed when done
    DecodedPicture picture;
#ifdef __EMSCRIPTEN__
    std::string pagePath;  // the file the page's worker was given to decode; empty: none
    double askedMs = 0;    // when, by the page's clock
#endif
  };

  void startWorkers();
  void work();
  // Takes the oldest queued job and decodes it, the lock let go meanwhile; false when none is queued.
  bool runOne(std::unique_lock<std::mutex>& lock);
  // Pops keys off the front of `order` until one names a job in `state`; jobs_.end() when none
  // does. Called with the lock held.
  std::map<Key, Job>::iterator popFirst(std::deque<Key>& order, State state);
#ifdef __EMSCRIPTEN__
  // The file decode() would read first for the key (the first variant there is); "" when none is.
  [[nodiscard]] std::string firstFile(const Key& key) const;
  // Gives the job's file to the page's worker to decode, if the page has one and the file is there.
  void askPage(const Key& key, Job& job) const;
  // The oldest queued job the page's worker is not busy with (its pixels are ready, or the worker
  // does not have it); jobs_.end() when there is none. Called with the lock held.
  std::map<Key, Job>::iterator popReady();
#endif

  const std::string assetsDir_;
  int threads_;  // lowered to the workers there are if the system refuses more
  mutable std::mutex mutex_;
  std::condition_variable queued_;    // a job was queued, or the decoder is closing
  std::condition_variable finished_;  // a job was decoded
  std::map<Key, Job> jobs_;
  std::deque<Key> queue_;  // in request order; keys whose job is gone or taken up are skipped
  std::deque<Key> done_;   // decoded, in the order they were finished
  std::uint32_t uploadFormat_;
  bool closing_ = false;
#ifdef __EMSCRIPTEN__
  std::map<Key, std::string> foreseen_;  // the file the page's worker was given, by key
#endif
#ifndef __EMSCRIPTEN__
  std::vector<std::thread> workers_;
#endif
};

}  // namespace wl
