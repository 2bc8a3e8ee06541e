// The picture decoder: what it decodes draws exactly as the picture loaded the plain way, in a
// format the renderer takes as it is; the best variant there is; damaged files as missing; every
// picture handed out once, dropped when cancelled, and a decoder closed with work left. Then the
// texture cache over it: the pictures of a scene about to be built are ready before the scene,
// kept while they are named and let go after.
#include "engine/sdl/picture_decoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/frame_renderer.h"
#include "engine/sdl/texture_cache.h"
#include "sdl_test_support.h"

namespace wl {
namespace {

using testing::differingPixels;
using testing::Rgba;

// "p<i>.png": one of many pictures of a test.
std::string numbered(int i) { return std::string(1, 'p').append(std::to_string(i)).append(".png"); }

// Long enough for any picture here to be decoded many times over: waits end when the picture is
// ready, and only a decoder that never delivers reaches it.
constexpr double kPatientMs = 20000;

// A picture whose every pixel differs from its neighbours, with see-through parts.
Rgba pattern(int x, int y) {
  return {static_cast<Uint8>(x * 37 + y * 11), static_cast<Uint8>(x * 5 + y * 53), static_cast<Uint8>(x * y * 7),
          static_cast<Uint8>((x + y) % 3 == 0 ? 255 : (x * 29 + y * 17) % 256)};
}

bool writeSurface(SDL_Surface* s, const std::string& path, bool jpeg) {
  if (!s) return false;
  const bool ok = (jpeg ? IMG_SaveJPG(s, path.c_str(), 90) : IMG_SavePNG(s, path.c_str())) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// A picture of 24-bit pixels, no alpha: as JPEG, the photo-like kind the game's backgrounds are.
bool writeOpaque(const std::string& path, int w, int h, bool jpeg) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint8* p = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch + 3 * x;
      const Rgba c = pattern(x, y);
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
  return writeSurface(s, path, jpeg);
}

// Four colours from a palette; with `seeThrough` the last is transparent, which the PNG decoder
// hands back as a colour key.
bool writePalettePng(const std::string& path, int w, int h, bool seeThrough) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
  if (!s) return false;
  const SDL_Color colours[] = {{250, 10, 10, 255},
                               {10, 250, 10, 255},
                               {10, 10, 250, 255},
                               {200, 200, 0, static_cast<Uint8>(seeThrough ? 0 : 255)}};
  SDL_SetPaletteColors(s->format->palette, colours, 0, 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = static_cast<Uint8>((x / 2 + y) % 4);
  return writeSurface(s, path, false);
}

// `surface` drawn scaled up and blended over grey on a software canvas, read back.
std::unique_ptr<testing::Pixels> drawn(SDL_Surface* surface, Uint32* textureFormat = nullptr) {
  testing::SoftwareCanvas canvas(96, 64);
  SDL_SetRenderDrawColor(canvas.renderer(), 90, 120, 150, 255);
  SDL_RenderClear(canvas.renderer());
  SDL_Texture* t = SDL_CreateTextureFromSurface(canvas.renderer(), surface);
  if (!t) return nullptr;
  if (textureFormat) SDL_QueryTexture(t, textureFormat, nullptr, nullptr, nullptr);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(canvas.renderer(), t, nullptr, nullptr);
  SDL_DestroyTexture(t);
  return canvas.pixels();
}

class PictureDecoderTest : public ::testing::Test {
 protected:
  // p0.png .. p<n-1>.png, copies of one picture of w x h.
  void writeMany(int n, int w, int h) {
    ASSERT_TRUE(testing::writePng(dir_.file("p0.png"), w, h, pattern));
    for (int i = 1; i < n; ++i) std::filesystem::copy_file(dir_.file("p0.png"), dir_.file(numbered(i)));
  }

  // The decoder's two ways of working: worker threads, and none at all (the browser's).
  static constexpr int kThreadCounts[] = {3, 0};

  // The picture through the decoder's own path: decoded by a worker (or, without workers, by
  // decodeQueued) and collected as a finished one.
  static DecodedPicture decodedInBackground(PictureDecoder& d, const std::string& file, const std::string& suffix) {
    d.request(file, suffix);
    if (d.threads() == 0) {
      EXPECT_TRUE(d.decodeQueued());
    }
    std::string gotFile, gotSuffix;
    DecodedPicture picture;
    while (d.waitFinished(kPatientMs) && !d.takeFinished(gotFile, gotSuffix, picture)) {
    }
    EXPECT_EQ(gotFile, file);
    EXPECT_EQ(gotSuffix, suffix);
    return picture;
  }

  testing::ScratchDir dir_;
};

TEST_F(PictureDecoderTest, DecodedPicturesDrawAsThePlainlyLoadedOnesAndUploadAsTheyAre) {
  struct Case {
    const char* name;
    const char* file;
    std::function<bool(const std::string&)> write;
  } cases[] = {
      {"PNG with alpha", "alpha.png", [](const std::string& p) { return testing::writePng(p, 24, 16, pattern); }},
      {"JPEG", "photo.jpg", [](const std::string& p) { return writeOpaque(p, 24, 16, true); }},
      {"PNG without alpha", "opaque.png", [](const std::string& p) { return writeOpaque(p, 24, 16, false); }},
      {"PNG with a palette", "palette.png", [](const std::string& p) { return writePalettePng(p, 24, 16, false); }},
      {"PNG with a palette and a see-through colour", "keyed.png",
       [](const std::string& p) { return writePalettePng(p, 24, 16, true); }},
  };
  for (const Case& c : cases) ASSERT_TRUE(c.write(dir_.file(c.file))) << c.name;
  for (const int threads : kThreadCounts) {
    PictureDecoder decoder(dir_.path(), threads);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
      SDL_Surface* plain = IMG_Load(dir_.file(c.file).c_str());
      ASSERT_NE(plain, nullptr);
      const auto expected = drawn(plain);
      SDL_FreeSurface(plain);
      ASSERT_TRUE(expected);

      const DecodedPicture background = decodedInBackground(decoder, c.file, "");
      const DecodedPicture taken = decoder.take(c.file, "");
      for (const DecodedPicture* d : {&background, &taken}) {
        ASSERT_NE(d->surface, nullptr);
        EXPECT_EQ(d->path, dir_.file(c.file));
        EXPECT_EQ(d->surface->format->format, decoder.uploadFormat());
        Uint32 textureFormat = 0;
        const auto got = drawn(d->surface.get(), &textureFormat);
        ASSERT_TRUE(got);
        // The renderer kept the surface's format: nothing was left to convert on the main thread.
        EXPECT_EQ(textureFormat, d->surface->format->format);
        EXPECT_EQ(differingPixels(*got, *expected), 0);
      }
    }
  }
}

TEST_F(PictureDecoderTest, TheBestVariantThereIsIsDecoded) {
  // Each variant has its own size, which tells which one was decoded.
  struct Case {
    const char* name;
    std::vector<const char*> present;
    const char* suffix;
    const char* expected;
    int width;
  } cases[] = {
      {"the one asked for", {"p.png", "p@2x.png", "p@4x.png"}, "@2x", "p@2x.png", 4},
      {"the next smaller when the larger is missing", {"p.png", "p@2x.png"}, "@4x", "p@2x.png", 4},
      {"the larger before the smaller", {"p.png", "p@4x.png"}, "@2x", "p@4x.png", 8},
      {"the plain one as the last resort", {"p.png"}, "@4x", "p.png", 2},
      {"a damaged variant is passed over", {"p.png", "p@2x.png", "p@4x.png!"}, "@4x", "p@2x.png", 4},
  };
  for (const int threads : kThreadCounts) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
      testing::ScratchDir dir;
      for (std::string file : c.present) {
        const bool damaged = file.back() == '!';
        if (damaged) file.pop_back();
        const int side = file == "p.png" ? 2 : file == "p@2x.png" ? 4 : 8;
        if (damaged)
          testing::writeBytes(dir.file(file), "\x89PNG\r\n\x1a\n not the rest");
        else
          ASSERT_TRUE(testing::writeSolidPng(dir.file(file), side, side, {10, 20, 30, 255}));
      }
      PictureDecoder decoder(dir.path(), threads);
      const DecodedPicture d = decodedInBackground(decoder, "p.png", c.suffix);
      ASSERT_NE(d.surface, nullptr);
      EXPECT_EQ(d.path, dir.file(c.expected));
      EXPECT_EQ(d.surface->w, c.width);
    }
  }
}

TEST_F(PictureDecoderTest, MissingAndDamagedPicturesComeBackAsMissing) {
  std::string png;
  ASSERT_TRUE(testing::writeSolidPng(dir_.file("real.png"), 8, 8, {1, 2, 3, 255}));
  {
    std::ifstream in(dir_.file("real.png"), std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(png.size(), 40u);
  struct Case {
    const char* name;
    const char* file;
    bool there;
    std::string bytes;
  } cases[] = {
      {"missing", "gone.png", false, ""},
      {"empty", "empty.png", true, ""},
      {"cut short", "short.png", true, png.substr(0, png.size() / 2)},
      {"not a picture", "text.png", true, "hello, this is not a picture at all"},
      {"a PNG named as a JPEG", "named.jpg", true, png},
  };
  for (const Case& c : cases)
    if (c.there) testing::writeBytes(dir_.file(c.file), c.bytes);
  for (const int threads : kThreadCounts) {
    PictureDecoder decoder(dir_.path(), threads);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
      EXPECT_EQ(decodedInBackground(decoder, c.file, "@2x").surface, nullptr);
      EXPECT_EQ(decoder.take(c.file, "@2x").surface, nullptr);
    }
    EXPECT_EQ(decoder.pendingCount(), 0u);
  }
}

TEST_F(PictureDecoderTest, EachPictureIsHandedOutOnce) {
  constexpr int kPictures = 24;
  for (int i = 0; i < kPictures; ++i) ASSERT_TRUE(testing::writePng(dir_.file(numbered(i)), 64 + i, 48, pattern));
  for (const int threads : kThreadCounts) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    PictureDecoder decoder(dir_.path(), threads);
    // Asking twice is asking once.
    for (int round = 0; round < 2; ++round)
      for (int i = 0; i < kPictures; ++i) decoder.request(numbered(i), "");
    EXPECT_EQ(decoder.pendingCount(), static_cast<std::size_t>(kPictures));
    // Every other one taken at once, whether it is queued, being decoded or done by now.
    for (int i = 0; i < kPictures; i += 2) {
      const std::string file = numbered(i);
      const DecodedPicture d = decoder.take(file, "");
      ASSERT_NE(d.surface, nullptr) << file;
      EXPECT_EQ(d.surface->w, 64 + i);
      EXPECT_FALSE(decoder.pending(file, ""));
    }
    // The rest come out as finished ones, each once.
    std::vector<int> seen(kPictures, 0);
    std::string file, suffix;
    DecodedPicture d;
    while (decoder.pendingCount() > 0) {
      if (threads == 0) decoder.decodeQueued();
      if (!decoder.waitFinished(kPatientMs)) break;
      ASSERT_TRUE(decoder.takeFinished(file, suffix, d));
      ASSERT_NE(d.surface, nullptr) << file;
      const int i = std::stoi(file.substr(1));
      EXPECT_EQ(d.surface->w, 64 + i);
      ++seen[static_cast<std::size_t>(i)];
    }
    EXPECT_FALSE(decoder.takeFinished(file, suffix, d));
    for (int i = 0; i < kPictures; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], i % 2) << "p" << i;
  }
}

TEST_F(PictureDecoderTest, CancelledPicturesAreDropped) {
  for (const char* name : {"a.png", "b.png", "c.png"}) ASSERT_TRUE(testing::writePng(dir_.file(name), 16, 16, pattern));
  // Without workers each state is reached by hand: queued, then decoded and waiting.
  PictureDecoder decoder(dir_.path(), 0);
  decoder.request("a.png", "");
  decoder.request("b.png", "");
  decoder.cancel("a.png", "");
  EXPECT_FALSE(decoder.pending("a.png", ""));
  EXPECT_TRUE(decoder.decodeQueued());  // b, a being gone
  EXPECT_FALSE(decoder.decodeQueued());
  decoder.cancel("b.png", "");  // decoded, not taken: freed
  std::string file, suffix;
  DecodedPicture d;
  EXPECT_FALSE(decoder.takeFinished(file, suffix, d));
  EXPECT_EQ(decoder.pendingCount(), 0u);
  // Asked for again after a cancel, it is there to take; cancelling what was never asked for is
  // nothing.
  decoder.request("c.png", "");
  decoder.cancel("c.png", "");
  decoder.request("c.png", "");
  decoder.cancel("never.png", "");
  EXPECT_TRUE(decoder.pending("c.png", ""));
  EXPECT_TRUE(decoder.decodeQueued());
  ASSERT_TRUE(decoder.takeFinished(file, suffix, d));
  EXPECT_EQ(file, "c.png");
  EXPECT_NE(d.surface, nullptr);
}

TEST_F(PictureDecoderTest, CancellingWhileWorkersDecodeLeavesNothingBehind) {
  constexpr int kPictures = 40;
  writeMany(kPictures, 200, 150);
  PictureDecoder decoder(dir_.path(), 3);
  for (int i = 0; i < kPictures; ++i) decoder.request(numbered(i), "");
  // Some queued, some being decoded, some done: all of them let go, and one wanted again.
  for (int i = 0; i < kPictures; ++i) decoder.cancel(numbered(i), "");
  EXPECT_EQ(decoder.pendingCount(), 0u);
  decoder.request("p7.png", "");
  ASSERT_TRUE(decoder.waitFinished(kPatientMs));
  std::string file, suffix;
  DecodedPicture d;
  ASSERT_TRUE(decoder.takeFinished(file, suffix, d));
  EXPECT_EQ(file, "p7.png");
  EXPECT_NE(d.surface, nullptr);
  EXPECT_FALSE(decoder.takeFinished(file, suffix, d));
  // Nothing on its way: waiting ends at once, with nothing to take.
  EXPECT_FALSE(decoder.waitFinished(kPatientMs));
}

TEST_F(PictureDecoderTest, ClosingWithPicturesQueuedAndBeingDecoded) {
  constexpr int kPictures = 30;
  writeMany(kPictures, 300, 200);
  for (const bool takeOne : {false, true}) {
    SCOPED_TRACE(takeOne ? "one taken first" : "closed at once");
    PictureDecoder decoder(dir_.path(), 3);
    for (int i = 0; i < kPictures; ++i) decoder.request(numbered(i), "");
    if (takeOne) {
      EXPECT_NE(decoder.take(numbered(kPictures - 1), "").surface, nullptr);
    }
    EXPECT_EQ(decoder.pendingCount(), static_cast<std::size_t>(takeOne ? kPictures - 1 : kPictures));
    // The decoder goes here: the workers are joined and every surface freed (the sanitizer job's
    // leak check holds it to that).
  }
}

TEST_F(PictureDecoderTest, WithoutThreadsNothingIsDecodedUntilAsked) {
  ASSERT_TRUE(testing::writePng(dir_.file("a.png"), 16, 16, pattern));
  PictureDecoder decoder(dir_.path(), 0);
  EXPECT_EQ(decoder.threads(), 0);
  decoder.request("a.png", "");
  EXPECT_FALSE(decoder.waitFinished(kPatientMs));
  std::string file, suffix;
  DecodedPicture d;
  EXPECT_FALSE(decoder.takeFinished(file, suffix, d));
  EXPECT_TRUE(decoder.pending("a.png", ""));
  EXPECT_NE(decoder.take("a.png", "").surface, nullptr);
  EXPECT_FALSE(decoder.pending("a.png", ""));
  EXPECT_FALSE(decoder.decodeQueued());
}

TEST(PictureDecoderThreads, OneFewerThanTheCoresBetweenOneAndThree) {
  const int threads = PictureDecoder::defaultThreads();
  EXPECT_GE(threads, 1);
  EXPECT_LE(threads, 3);
  EXPECT_EQ(PictureDecoder(".", -2).threads(), 0);
  EXPECT_EQ(PictureDecoder(".", 2).threads(), 2);
}

// The texture cache with its decoder, on a software renderer.
class PreparedPicturesTest : public ::testing::TestWithParam<int> {
 protected:
  PreparedPicturesTest() : canvas_(64, 64) {
    for (const char* name : {"a.png", "b.png", "c.png"}) testing::writePng(assets_.file(name), 8, 4, pattern);
    testing::writeBytes(assets_.file("broken.png"), "\x89PNG\r\n\x1a\n and nothing after");
    decoder_ = std::make_shared<PictureDecoder>(assets_.path(), GetParam());
    cache_ = std::make_unique<TextureCache>(canvas_.renderer(), assets_.path(), decoder_);
  }
  // One frame of the game's loop, with `prepared` the pictures of the scene about to be built.
  void frame(const std::vector<std::string>& prepared, double prefetchMs = kPatientMs) {
    cache_->beginFrame();
    cache_->keepLoaded(prepared, "");
    cache_->evictUnwanted();
    cache_->prefetch(prefetchMs);
  }

  testing::ScratchDir assets_;
  testing::SoftwareCanvas canvas_;
  std::shared_ptr<PictureDecoder> decoder_;
  std::unique_ptr<TextureCache> cache_;
};

TEST_P(PreparedPicturesTest, HeldLoadedWhileNamedAndLetGoAfter) {
  constexpr std::size_t kBytes = 8 * 4 * 4;
  // The budget lets one picture at least through per frame; a few frames bring them all.
  for (int i = 0; i < 4; ++i) frame({"a.png", "b.png"});
  EXPECT_TRUE(cache_->isLoaded("a.png"));
  EXPECT_TRUE(cache_->isLoaded("b.png"));
  EXPECT_EQ(cache_->textureBytes(), 2 * kBytes);
  EXPECT_EQ(cache_->decoding(), 0u);
  // Named frame after frame, never drawn: kept.
  for (int i = 0; i < 10; ++i) frame({"a.png", "b.png"});
  EXPECT_TRUE(cache_->isLoaded("a.png"));
  EXPECT_TRUE(cache_->isLoaded("b.png"));
  // The list replaced: what it no longer names goes, what it adds comes.
  for (int i = 0; i < 6; ++i) frame({"b.png", "c.png"});
  EXPECT_FALSE(cache_->isLoaded("a.png"));
  EXPECT_TRUE(cache_->isLoaded("c.png"));
  EXPECT_EQ(cache_->textureBytes(), 2 * kBytes);
  // The list emptied: everything goes.
  for (int i = 0; i < 6; ++i) frame({});
  EXPECT_EQ(cache_->size(), 0u);
  EXPECT_EQ(cache_->textureBytes(), 0u);
  EXPECT_EQ(decoder_->pendingCount(), 0u);
}

TEST_P(PreparedPicturesTest, UploadedInTheirOwnFormat) {
  for (int i = 0; i < 3; ++i) frame({"a.png"});
  const TextureCache::Entry& e = cache_->get("a.png", "");
  ASSERT_NE(e.texture, nullptr);
  Uint32 format = 0;
  int w = 0, h = 0;
  SDL_QueryTexture(e.texture, &format, nullptr, &w, &h);
  EXPECT_EQ(format, decoder_->uploadFormat());
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 4);
}

TEST_P(PreparedPicturesTest, MissingAndBrokenOnesAreRememberedAsMissing) {
  for (int i = 0; i < 4; ++i) frame({"gone.png", "broken.png", "a.png"});
  for (const char* name : {"gone.png", "broken.png"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(cache_->isLoaded(name));
    EXPECT_EQ(cache_->get(name, "").texture, nullptr);
  }
  EXPECT_NE(cache_->get("a.png", "").texture, nullptr);
  EXPECT_NE(cache_->placeholder(), nullptr);
  EXPECT_EQ(cache_->textureBytes(), 8u * 4 * 4);
}

TEST_P(PreparedPicturesTest, APictureDrawnBeforeItIsUploadedIsThereAtOnce) {
  // Named, and drawn in the same frame before any spare time: taken from the decoder there and then.
  cache_->beginFrame();
  cache_->keepLoaded({"a.png", "b.png"}, "");
  const TextureCache::Entry& e = cache_->get("b.png", "");
  ASSERT_NE(e.texture, nullptr);
  EXPECT_EQ(e.width, 8);
  EXPECT_EQ(cache_->decoding(), 1u);  // a, still on its way
  cache_->evictUnwanted();
  cache_->prefetch(kPatientMs);
  EXPECT_TRUE(cache_->isLoaded("a.png"));
  EXPECT_EQ(cache_->textureBytes(), 2u * 8 * 4 * 4);
}

TEST_P(PreparedPicturesTest, AListGoneBeforeTheSpareTimeUploadsNothing) {
  frame({"a.png", "b.png"}, 0);  // asked for, and perhaps one uploaded at once
  for (int i = 0; i < 4; ++i) frame({}, 0);
  EXPECT_EQ(cache_->size(), 0u);
  EXPECT_EQ(cache_->decoding(), 0u);
  EXPECT_EQ(decoder_->pendingCount(), 0u);
  frame({});
  EXPECT_EQ(cache_->size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Decoding, PreparedPicturesTest, ::testing::Values(3, 0),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return i.param ? "InWorkerThreads" : "OnTheMainThread";
                         });

TEST(PreparedPicturesOfTheGame, TheFrameRendererDecodesWhatTheGameIsAboutToShow) {
  testing::ScratchDir assets;
  testing::SoftwareCanvas canvas(480, 320);
  testing::TestEngine engine(assets.path());
  for (const char* name : {"next1.png", "next2.png"}) testing::writePng(assets.file(name), 8, 8, pattern);
  auto decoder = std::make_shared<PictureDecoder>(assets.path(), 2);
  FrameRenderer frame(canvas.renderer(), assets.path(), decoder);
  const ContentArea area = ContentArea::fit(480, 320);  // no suffix
  engine->preparePictures({"next1.png", "next2.png"});
  for (int i = 0; i < 4; ++i) {
    frame.draw(*engine, area, {});
    frame.prefetch(kPatientMs);
  }
  EXPECT_TRUE(frame.textures().isLoaded("next1.png"));
  EXPECT_TRUE(frame.textures().isLoaded("next2.png"));
  engine->preparePictures({});
  for (int i = 0; i < 5; ++i) {
    frame.draw(*engine, area, {});
    frame.prefetch(kPatientMs);
  }
  EXPECT_EQ(frame.textures().size(), 0u);
}

}  // namespace
}  // namespace wl
