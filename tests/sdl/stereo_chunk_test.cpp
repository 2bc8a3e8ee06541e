// Our mono-to-stereo loop makes the very samples SDL's converter makes: every 16-bit value against
// SDL's portable converter, and whole chunks against the mixer's own loader; any other WAV is left,
// rewound, for SDL.
#include "engine/sdl/stereo_chunk.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace wl {
namespace {

std::string u32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
std::string u16(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

// A PCM WAV of the given layout holding `data` as its sound bytes.
std::string wav(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const std::string& data) {
  const auto block = static_cast<std::uint16_t>(channels * bits / 8);
  const std::string fmt = u16(1) + u16(channels) + u32(rate) + u32(rate * block) + u16(block) + u16(bits);
  const std::string body = "WAVEfmt " + u32(16) + fmt + "data" + u32(static_cast<std::uint32_t>(data.size())) + data +
                           (data.size() % 2 ? std::string(1, '\0') : "");
  return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

std::string samples(const std::vector<int>& values) {
  std::string s;
  for (int v : values) s += u16(static_cast<std::uint16_t>(v));
  return s;
}

// Every 16-bit value through SDL's converter from mono to stereo at one rate. The buffer starts two
// bytes past a 16-byte boundary, where SDL's vector converters never get going: what it makes is
// its portable converter's work, the one the browser's SDL runs.
TEST(StereoChunk, EverySampleAsSdlsPortableConverterMakesIt) {
  SDL_AudioCVT cvt;
  ASSERT_EQ(SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 44100, AUDIO_S16SYS, 2, 44100), 1);
  constexpr int kValues = 65536;
  cvt.len = kValues * 2;
  std::vector<Uint8> storage(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult) + 32);
  const auto base = reinterpret_cast<std::uintptr_t>(storage.data());
  cvt.buf = storage.data() + ((18 - base % 16) % 16);
  ASSERT_EQ(reinterpret_cast<std::uintptr_t>(cvt.buf) % 16, 2u);
  for (int i = 0; i < kValues; ++i) {
    const auto x = static_cast<Sint16>(i - 32768);
    std::memcpy(cvt.buf + 2 * i, &x, 2);
  }
  ASSERT_EQ(SDL_ConvertAudio(&cvt), 0);
  ASSERT_EQ(cvt.len_cvt, kValues * 4);
  int differing = 0;
  for (int i = 0; i < kValues; ++i) {
    const auto x = static_cast<Sint16>(i - 32768);
    Sint16 lr[2];
    std::memcpy(lr, cvt.buf + 4 * i, 4);
    if (lr[0] != throughSdlFloat(x) || lr[1] != throughSdlFloat(x)) {
      if (++differing <= 5) ADD_FAILURE() << x << " -> " << lr[0] << ", " << lr[1] << "; ours " << throughSdlFloat(x);
    }
  }
  EXPECT_EQ(differing, 0);
}

class StereoChunkMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) GTEST_SKIP() << "no dummy audio driver here";
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    ASSERT_EQ(rate, 44100);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
    opened_ = true;
  }
  void TearDown() override {
    if (opened_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool opened_ = false;
};

// The mixer's loader against ours, byte for byte. The samples are ones that SDL's vector converter
// (which a desktop's SDL runs in the middle of a buffer) turns out as its portable one does:
// silence, the extremes but the lowest, and values well beyond half scale (near half scale, the
// vector converter rounds where the portable one cuts).
TEST_F(StereoChunkMixer, ChunksMatchTheMixersOwnLoader) {
  std::vector<int> loud;
  for (int i = 0; i < 999; ++i) {
    const int v[] = {0, 20000, -20000, 32767, -32767, 17000, -17000, 30000, -24577, 0, 24576};
    loud.push_back(v[i % 11]);
  }
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a loud square wave", wav(1, 44100, 16, samples(loud))},
      {"a last byte cut off", wav(1, 44100, 16, samples(loud) + "\x10")},
      {"one sample", wav(1, 44100, 16, samples({-30000}))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_RWops* a = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
    SDL_RWops* b = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
    Mix_Chunk* ours = stereoChunkFromMono(a, 44100);
    Mix_Chunk* sdls = Mix_LoadWAV_RW(b, 0);
    ASSERT_NE(ours, nullptr);
    ASSERT_NE(sdls, nullptr);
    EXPECT_EQ(ours->alen, sdls->alen);
    EXPECT_EQ(ours->volume, sdls->volume);
    EXPECT_EQ(ours->allocated, sdls->allocated);
    if (ours->alen == sdls->alen) {
      EXPECT_EQ(std::memcmp(ours->abuf, sdls->abuf, ours->alen), 0);
    }
    EXPECT_EQ(Mix_PlayChannel(-1, ours, 0), 0);  // it plays, and is freed by the mixer like its own
    Mix_FreeChunk(ours);
    Mix_FreeChunk(sdls);
    SDL_RWclose(a);
    SDL_RWclose(b);
  }
}

// Anything but mono 16-bit at the mixer's rate is handed back where it was found, for the mixer's
// loader, which still reads the sounds among them.
TEST_F(StereoChunkMixer, OtherSoundsGoSdlsWay) {
  const std::string tone = samples({1000, -1000, 2000, -2000, 3000, -3000});
  const struct {
    const char* name;
    std::string bytes;
    bool sound;
  } cases[] = {
      {"another rate", wav(1, 22050, 16, tone), true},
      {"stereo", wav(2, 44100, 16, tone), true},
      {"8-bit", wav(1, 44100, 8, tone), true},
      {"no samples", wav(1, 44100, 16, ""), true},
      {"a format chunk cut short", "RIFF" + u32(20) + "WAVEfmt " + u32(8) + u16(1) + u16(1) + u32(44100), false},
      {"not a WAV", "OggS and more bytes than a header", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_RWops* rw = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(stereoChunkFromMono(rw, 44100), nullptr);
    EXPECT_EQ(SDL_RWtell(rw), 0);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    EXPECT_EQ(chunk != nullptr, c.sound);
    Mix_FreeChunk(chunk);
    SDL_RWclose(rw);
  }
  EXPECT_EQ(stereoChunkFromMono(nullptr, 44100), nullptr);
}

}  // namespace
}  // namespace wl
