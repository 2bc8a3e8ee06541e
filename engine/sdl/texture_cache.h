// Pictures as textures of one renderer, loaded once per file name at the variant the content scale
// asks for, and freed when no object in the display tree uses them any more. A picture that is
// missing or cannot be decoded is remembered as missing and drawn as a placeholder.
//
// The pictures are decoded by a PictureDecoder, in its worker threads when it has them: pictures
// placed in the tree but not loaded yet, and the ones the game says it is about to show, are
// decoded there and uploaded in the spare time after frames. A picture drawn before it is ready
// is taken from the decoder at once (waiting for the worker on it, or decoded right there), so a
// frame never goes without a picture that exists.
//
// Where the spare time is a budget to keep (a phone's frame), a picture whose upload would not fit
// in what is left of it goes up in bands of rows over several passes, each band as many rows as
// the upload rate measured so far says fit; it becomes a loaded picture only when its last row is
// in, and one drawn before that has the rest uploaded there and then.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/picture_decoder.h"
#include "engine/sdl/sdl_fwd.h"

struct SDL_Rect;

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

  // Without a decoder (or with one looking in another folder) the cache makes its own.
  TextureCache(SDL_Renderer* renderer, std::string assetsDir, std::shared_ptr<PictureDecoder> decoder = nullptr);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Starts a frame: pictures not wanted for a few frames are freed at its end.
  void beginFrame() { ++frame_; }
  // The picture for this frame, loaded now if needed.
  const Entry& get(const std::string& file, const char* suffix);
  // Every picture placed in the tree, shown or not, stays loaded; the ones not loaded yet are
  // decoded meanwhile, so that a scene built off-screen is ready before it fades in.
  void keepTreeLoaded(const Group& root, const char* suffix);
  // The same for pictures named by file, for as long as they are named each frame: the pictures
  // of a scene about to be built.
  void keepLoaded(const std::vector<std::string>& files, const char* suffix);
  // Pictures that may be wanted a little later: the decoder decodes them ahead where it decodes
  // slowly (PictureDecoder::foresee) and holds them for as long as they are named each frame;
  // nothing is uploaded for them until they are wanted as above or drawn.
  void keepDecoded(const std::vector<std::string>& files, const char* suffix);
  // Pictures named to be decoded ahead, not wanted otherwise.
  [[nodiscard]] std::size_t foreseen() const { return foreseen_.size(); }
  // Uploads decoded pictures until the time budget is spent, at least one if any is ready (and
  // with a decoder that has no threads, decodes the waiting ones here, at least one, more while
  // the budget left would hold another). `withinBudget` keeps to the budget instead: a picture
  // whose upload would not fit in what is left goes up a band of rows at a time, this call and
  // the next ones, at least one band a call, so that the frame after is not held up by an upload.
  void prefetch(double budgetMs, bool withinBudget = false);
  // Frees what the tree has not held for a while, and lets the decoder drop what is no longer
  // wanted.
  void evictUnwanted();

  // Colour = alpha, for drawing subtractive pictures as a multiplication where the renderer has
  // no subtraction; nullptr when it cannot be made.
  SDL_Texture* maskOf(const Entry& e);
  // A light checker, drawn in place of a missing picture.
  SDL_Texture* placeholder();

  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] std::size_t textureBytes() const;
  [[nodiscard]] bool isLoaded(const std::string& file) const { return entries_.count(file) != 0; }
  // Loaded at that variant: drawing it now neither decodes nor uploads anything.
  [[nodiscard]] bool isLoaded(const std::string& file, const char* suffix) const {
    auto it = entries_.find(file);
    return it != entries_.end() && it->second.suffix == suffix;
  }
  // Pictures asked of the decoder and not uploaded yet (one being uploaded in bands among them).
  [[nodiscard]] std::size_t decoding() const { return requested_.size(); }
  // The picture being uploaded in bands, "" when none is; and the rows of it uploaded so far.
  [[nodiscard]] std::string banding() const { return band_ ? band_->file : std::string(); }
  [[nodiscard]] int bandedRows() const { return band_ ? band_->rows : 0; }
  // Bands uploaded since construction (a picture uploaded at once is not one).
  [[nodiscard]] std::size_t bands() const { return bands_; }
  // The call that uploads one band (SDL_UpdateTexture's signature; it unless replaced): a test
  // puts one in that fails, to see a picture through a band the renderer refused.
  using BandUpload = std::function<int(SDL_Texture*, const SDL_Rect*, const void*, int)>;
  void setBandUpload(BandUpload upload) { bandUpload_ = std::move(upload); }
  // Wall time the main thread spent on pictures since construction (decoding them, waiting for a
  // worker to finish one that is being drawn, uploading them), for the benchmarks. The spare time
  // after a frame spent waiting for the workers is not counted: nothing else was left to do.
  [[nodiscard]] double loadMs() const { return loadMs_; }
  // Pictures made into textures since construction (each decoded first, here or elsewhere).
  [[nodiscard]] std::size_t uploads() const { return uploads_; }

 private:
  struct Request {
    std::string suffix;
    std::int64_t lastWanted = 0;
  };

  // A decoded picture on its way up a band at a time. Its texture is made with the first band
  // and drawn from only once it is complete, as an entry; until then the picture stays requested.
  struct Band {
    std::string file;
    std::string suffix;
    DecodedPicture picture;
    SDL_Texture* texture = nullptr;  // made with the first band
    int rows = 0;                    // rows uploaded
  };

  void load(Entry& e, const std::string& file, const char* suffix);
  void upload(Entry& e, const std::string& file, DecodedPicture picture);
  // One-shot upload of a picture taken from the decoder in the spare time, its rate measured.
  void uploadRequested(const std::string& file, DecodedPicture picture);
  // The milliseconds an upload of these many bytes is expected to take.
  [[nodiscard]] double uploadCost(std::size_t bytes) const;
  void measureUpload(std::size_t bytes, double ms);
  // Uploads rows of the band as `ms` holds (an eighth of it at least; all when `whole`); true once the
  // picture is complete and has become an entry (or, a band refused, was uploaded the way a
  // picture is at once, with the same fallback).
  bool advanceBand(double ms, bool whole = false);
  // The band's picture complete, as an entry with the request's wanted frame.
  void finishBand(Entry& e);
  void dropBand();
  [[nodiscard]] bool bandable(SDL_Surface* s) const;
  void free(Entry& e);
  void want(const std::string& file, const char* suffix);
  void markTree(const Group& g, const char* suffix);

  SDL_Renderer* renderer_;
  std::string assetsDir_;
  std::shared_ptr<PictureDecoder> decoder_;
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, Request> requested_;  // asked of the decoder, by file
  std::unordered_map<std::string, Request> foreseen_;   // to be decoded ahead, by file
  SDL_Texture* placeholder_ = nullptr;
  std::int64_t frame_ = 0;
  double loadMs_ = 0;
  std::size_t uploads_ = 0;
  double decodeMs_ = 0;  // a decode on the main thread takes about this long (a running average)
  double uploadMsPerByte_ = 0;  // and an upload this long per byte of pixels (0: not timed yet)
  double uploadFixedMs_ = 0;    // on top of this long, whatever its size
  std::uint32_t bandFormat_ = 0;  // the pixel format textures are made in to upload in bands; 0: none
  std::optional<Band> band_;
  BandUpload bandUpload_;
  std::size_t bands_ = 0;
  // The last lookup: a particle burst draws one picture many times in a row.
  const std::string* lastFile_ = nullptr;
  Entry* lastEntry_ = nullptr;
};

}  // namespace wl
