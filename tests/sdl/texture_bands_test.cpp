// Pictures uploaded a band of rows at a time, as a phone's frame budget has them: drawable only
// once the last band is in, with exactly the pixels of a picture uploaded whole; finished at once
// when drawn before; let go without a trace when no longer wanted; uploaded whole when a band is
// refused; and never banded where the spare time is not kept to a budget (the desktop).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/picture_decoder.h"
#include "engine/sdl/texture_cache.h"
#include "sdl_test_support.h"

namespace wl {
namespace {

using testing::differingPixels;
using testing::Rgba;

constexpr int kW = 24;
constexpr int kH = 6;
constexpr double kPatientMs = 20000;

// Every pixel differs from its neighbours, alpha included.
Rgba pattern(int x, int y) {
  return {static_cast<Uint8>(x * 37 + y * 11), static_cast<Uint8>(x * 5 + y * 53), static_cast<Uint8>(x * y * 7),
          static_cast<Uint8>((x * 29 + y * 17) % 256)};
}

Rgba other(int x, int y) { return {static_cast<Uint8>(255 - x), static_cast<Uint8>(y), 40, 255}; }

class TextureBandsTest : public ::testing::Test {
 protected:
  TextureBandsTest() : canvas_(kW, kH) {
    testing::writePng(assets_.file("big.png"), kW, kH, pattern);
    decoder_ = std::make_shared<PictureDecoder>(assets_.path(), 2);
    cache_ = std::make_unique<TextureCache>(canvas_.renderer(), assets_.path(), decoder_);
  }

  // One frame that names `prepared`, then spare time of `budgetMs` kept to (as a phone's is). A
  // budget of 0 lets one band of one row through a call; the picture is decoded before it.
  void frame(const std::vector<std::string>& prepared, double budgetMs = 0, bool withinBudget = true) {
    cache_->beginFrame();
    cache_->keepLoaded(prepared, "");
    cache_->evictUnwanted();
    if (decoder_->pendingCount() > 0) decoder_->waitFinished(kPatientMs);
    cache_->prefetch(budgetMs, withinBudget);
  }

  // `texture` (of the canvas's renderer) copied 1:1, alpha and all, onto the cleared canvas, read back.
  std::unique_ptr<testing::Pixels> readBack(SDL_Texture* texture) {
    SDL_SetRenderDrawColor(canvas_.renderer(), 0, 0, 0, 0);
    SDL_RenderClear(canvas_.renderer());
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const bool drawn = SDL_RenderCopy(canvas_.renderer(), texture, nullptr, nullptr) == 0;
    SDL_SetTextureBlendMode(texture, mode);
    EXPECT_TRUE(drawn) << SDL_GetError();
    return drawn ? canvas_.pixels() : nullptr;
  }

  // The same picture through a cache of its own, uploaded whole.
  std::unique_ptr<testing::Pixels> uploadedWhole(const std::string& file) {
    TextureCache whole(canvas_.renderer(), assets_.path());
    const TextureCache::Entry& e = whole.get(file, "");
    EXPECT_NE(e.texture, nullptr);
    return e.texture ? readBack(e.texture) : nullptr;
  }

  testing::ScratchDir assets_;
  testing::SoftwareCanvas canvas_;
  std::shared_ptr<PictureDecoder> decoder_;
  std::unique_ptr<TextureCache> cache_;
};

TEST_F(TextureBandsTest, DrawableOnlyWhenTheLastBandIsInWithThePixelsOfAWholeUpload) {
  constexpr std::size_t kBytes = std::size_t{kW} * kH * 4;
  for (int k = 1; k < kH; ++k) {
    SCOPED_TRACE(k);
    frame({"big.png"});
    EXPECT_EQ(cache_->banding(), "big.png");
    EXPECT_EQ(cache_->bandedRows(), k);
    EXPECT_FALSE(cache_->isLoaded("big.png"));
    EXPECT_EQ(cache_->decoding(), 1u);
    // The texture exists, whole, from the first band on.
    EXPECT_EQ(cache_->textureBytes(), kBytes);
    EXPECT_EQ(cache_->uploads(), 0u);
  }
  frame({"big.png"});
  EXPECT_EQ(cache_->banding(), "");
  EXPECT_TRUE(cache_->isLoaded("big.png", ""));
  EXPECT_EQ(cache_->decoding(), 0u);
  EXPECT_EQ(cache_->bands(), static_cast<std::size_t>(kH));
  EXPECT_EQ(cache_->uploads(), 1u);
  EXPECT_EQ(cache_->textureBytes(), kBytes);

  const TextureCache::Entry& e = cache_->get("big.png", "");
  ASSERT_NE(e.texture, nullptr);
  EXPECT_EQ(e.width, kW);
  EXPECT_EQ(e.height, kH);
  EXPECT_EQ(e.path, assets_.file("big.png"));
  const auto banded = readBack(e.texture);
  const auto whole = uploadedWhole("big.png");
  ASSERT_TRUE(banded && whole);
  EXPECT_EQ(differingPixels(*banded, *whole), 0);
  const testing::Pixels source(assets_.file("big.png"));
  EXPECT_EQ(differingPixels(*banded, source), 0);
}

TEST_F(TextureBandsTest, DrawnBeforeItIsCompleteTheRestGoesUpAtOnce) {
  frame({"big.png"});
  frame({"big.png"});
  ASSERT_EQ(cache_->bandedRows(), 2);
  cache_->beginFrame();
  cache_->keepLoaded({"big.png"}, "");
  const TextureCache::Entry& e = cache_->get("big.png", "");
  ASSERT_NE(e.texture, nullptr);
  EXPECT_EQ(cache_->banding(), "");
  EXPECT_EQ(cache_->decoding(), 0u);
  EXPECT_TRUE(cache_->isLoaded("big.png", ""));
  EXPECT_EQ(cache_->bands(), 3u);  // the third took every row left
  const auto banded = readBack(e.texture);
  const auto whole = uploadedWhole("big.png");
  ASSERT_TRUE(banded && whole);
  EXPECT_EQ(differingPixels(*banded, *whole), 0);
  // Nothing more to do in the spare time.
  cache_->evictUnwanted();
  cache_->prefetch(kPatientMs, true);
  EXPECT_EQ(cache_->bands(), 3u);
  EXPECT_EQ(cache_->uploads(), 1u);
}

// Let go mid-upload (no longer named, or named at another size), then the file replaced and the
// picture named again: nothing of the half-uploaded one is kept, and the new one comes up whole.
TEST_F(TextureBandsTest, LetGoMidUploadLeavesNothingBehind) {
  struct Case {
    const char* name;
    bool otherSize;
  };
  for (const Case c : {Case{"no longer named", false}, Case{"named at another size", true}}) {
    SCOPED_TRACE(c.name);
    cache_ = std::make_unique<TextureCache>(canvas_.renderer(), assets_.path(), decoder_);
    testing::writePng(assets_.file("big.png"), kW, kH, pattern);
    frame({"big.png"});
    frame({"big.png"});
    ASSERT_EQ(cache_->banding(), "big.png");
    if (c.otherSize) {
      cache_->beginFrame();
      cache_->keepLoaded({"big.png"}, "@2x");
      EXPECT_EQ(cache_->banding(), "");
      EXPECT_EQ(cache_->textureBytes(), 0u);
      cache_->evictUnwanted();
    }
    for (int i = 0; i < 4; ++i) frame({});
    EXPECT_EQ(cache_->banding(), "");
    EXPECT_EQ(cache_->size(), 0u);
    EXPECT_EQ(cache_->decoding(), 0u);
    EXPECT_EQ(cache_->textureBytes(), 0u);
    EXPECT_EQ(decoder_->pendingCount(), 0u);

    testing::writePng(assets_.file("big.png"), kW, kH, other);
    for (int i = 0; i < 2 * kH && !cache_->isLoaded("big.png"); ++i) frame({"big.png"});
    ASSERT_TRUE(cache_->isLoaded("big.png", ""));
    const auto now = readBack(cache_->get("big.png", "").texture);
    const testing::Pixels source(assets_.file("big.png"));
    ASSERT_TRUE(now);
    EXPECT_EQ(differingPixels(*now, source), 0);
    EXPECT_EQ(cache_->textureBytes(), std::size_t{kW} * kH * 4);
  }
}

// A band the renderer refuses (the first, or one half way): the picture is uploaded whole
// instead, as any picture is, and nothing of the banded texture stays.
TEST_F(TextureBandsTest, ARefusedBandUploadsThePictureWhole) {
  for (const int refused : {1, 3}) {
    SCOPED_TRACE(refused);
    cache_ = std::make_unique<TextureCache>(canvas_.renderer(), assets_.path(), decoder_);
    int calls = 0;
    cache_->setBandUpload([&calls, refused](SDL_Texture* t, const SDL_Rect* r, const void* pixels, int pitch) {
      return ++calls == refused ? -1 : SDL_UpdateTexture(t, r, pixels, pitch);
    });
    for (int i = 0; i < kH && !cache_->isLoaded("big.png"); ++i) frame({"big.png"});
    EXPECT_EQ(calls, refused);
    ASSERT_TRUE(cache_->isLoaded("big.png", ""));
    EXPECT_EQ(cache_->banding(), "");
    EXPECT_EQ(cache_->textureBytes(), std::size_t{kW} * kH * 4);
    const TextureCache::Entry& e = cache_->get("big.png", "");
    ASSERT_NE(e.texture, nullptr);
    const auto got = readBack(e.texture);
    const auto whole = uploadedWhole("big.png");
    ASSERT_TRUE(got && whole);
    EXPECT_EQ(differingPixels(*got, *whole), 0);
  }
}

// The budget decides: a picture that fits what is left goes up whole, and where the spare time
// is not kept to a budget (the desktop's) none is ever banded, however small the budget.
TEST_F(TextureBandsTest, OnlyAPictureTooBigForTheBudgetLeftIsBanded) {
  frame({"big.png"}, kPatientMs);
  EXPECT_TRUE(cache_->isLoaded("big.png", ""));
  EXPECT_EQ(cache_->bands(), 0u);

  cache_ = std::make_unique<TextureCache>(canvas_.renderer(), assets_.path(), decoder_);
  frame({"big.png"}, 0, false);
  EXPECT_TRUE(cache_->isLoaded("big.png", ""));
  EXPECT_EQ(cache_->bands(), 0u);
  EXPECT_EQ(cache_->uploads(), 1u);
}

// Pictures named to be decoded ahead are never uploaded for it (here, off the browser, not even
// decoded); a picture wanted since is the request's; none is held once no longer named.
TEST_F(TextureBandsTest, PicturesNamedAheadAreHeldOnlyWhileNamedAndNeverUploaded) {
  testing::writePng(assets_.file("next.png"), kW, kH, other);
  const auto step = [this](const std::vector<std::string>& loaded, const std::vector<std::string>& ahead) {
    cache_->beginFrame();
    cache_->keepLoaded(loaded, "");
    cache_->keepDecoded(ahead, "");
    cache_->evictUnwanted();
    if (decoder_->pendingCount() > 0) decoder_->waitFinished(kPatientMs);
    cache_->prefetch(kPatientMs, true);
  };
  for (int i = 0; i < 4; ++i) step({}, {"big.png", "next.png"});
  EXPECT_EQ(cache_->foreseen(), 2u);
  EXPECT_EQ(cache_->size(), 0u);
  EXPECT_EQ(cache_->textureBytes(), 0u);
  EXPECT_EQ(cache_->uploads(), 0u);
  EXPECT_EQ(decoder_->pendingCount(), 0u);
  EXPECT_EQ(decoder_->foreseenCount(), 0u);

  for (int i = 0; i < 2; ++i) step({"next.png"}, {"big.png", "next.png"});
  EXPECT_EQ(cache_->foreseen(), 1u);
  EXPECT_TRUE(cache_->isLoaded("next.png", ""));
  EXPECT_FALSE(cache_->isLoaded("big.png"));

  for (int i = 0; i < 4; ++i) step({"next.png"}, {});
  EXPECT_EQ(cache_->foreseen(), 0u);
  EXPECT_TRUE(cache_->isLoaded("next.png", ""));
}

}  // namespace
}  // namespace wl
