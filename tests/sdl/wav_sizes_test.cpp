// A WAV whose header declares more than the file holds (the RIFF size, any chunk's size, the
// sound data's) is refused before SDL sets memory aside for it, with a device and without one;
// headers whose sizes fit load and play.
#include "engine/sdl/wav_sizes.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/sdl/mixer_audio.h"
#include "tests/sdl/sdl_test_support.h"

namespace wl {
namespace {

std::string u32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
std::string u16(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

std::string chunk(const std::string& id, const std::string& body) {
  return id + u32(static_cast<std::uint32_t>(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}
// A chunk that declares `declared` bytes but holds `body`.
std::string lyingChunk(const std::string& id, std::uint32_t declared, const std::string& body) {
  return id + u32(declared) + body;
}

const std::string kFormat = u16(1) + u16(1) + u32(22050) + u32(44100) + u16(2) + u16(16);  // PCM, mono, 16-bit
const std::string kSamples = [] {
  std::string s;
  for (int i = 0; i < 2205; ++i) s += u16(static_cast<std::uint16_t>(i % 40 < 20 ? 4000 : -4000));
  return s;
}();

// "RIFF", its size (the rest of the file, unless given), "WAVE" and the chunks.
std::string riff(const std::string& chunks, std::int64_t declared = -1) {
  const auto size = declared < 0 ? static_cast<std::uint32_t>(4 + chunks.size()) : static_cast<std::uint32_t>(declared);
  return "RIFF" + u32(size) + "WAVE" + chunks;
}

struct HeaderCase {
  const char* name;
  std::string bytes;
  bool fits;
};

std::vector<HeaderCase> cases() {
  const std::string fmt = chunk("fmt ", kFormat);
  const std::string data = chunk("data", kSamples);
  const auto rest = static_cast<std::uint32_t>(4 + fmt.size() + data.size());
  return {
      {"a plain WAV", riff(fmt + data), true},
      {"a RIFF size of 0, left by a writer that never came back to it", riff(fmt + data, 0), true},
      {"a RIFF size short of the file (bytes after it)", riff(fmt + data) + "tail", true},
      {"a list chunk before the data", riff(fmt + chunk("LIST", std::string("INFOISFT\x04\0\0\0sox\0", 16)) + data),
       true},
      {"an odd-sized chunk with its pad byte", riff(fmt + chunk("junk", "abc") + data), true},
      {"a RIFF size one beyond the file", riff(fmt + data, rest + 1), false},
      {"a RIFF size of 4 GB", riff(fmt + data, 0xFFFFFFFF), false},
      {"a data chunk declaring 4 GB", riff(fmt + lyingChunk("data", 0xFFFFFFF0u, kSamples), 0), false},
      {"a data chunk one byte beyond the file",
       riff(fmt + lyingChunk("data", static_cast<std::uint32_t>(kSamples.size() + 1), kSamples), 0), false},
      {"a format chunk declaring 2 GB", riff(lyingChunk("fmt ", 0x80000000u, kFormat) + data, 0), false},
      {"a chunk after the data declaring more than is left", riff(fmt + data + lyingChunk("LIST", 1000, "INFO")),
       false},
      {"no data chunk", riff(fmt), false},
      {"no format chunk", riff(data), false},
      {"not RIFF", "RIFX" + riff(fmt + data).substr(4), false},
      {"RIFF but not WAVE", "RIFF" + u32(rest) + "AVI " + fmt + data, false},
      {"cut inside the RIFF header", riff(fmt + data).substr(0, 10), false},
      {"one byte", "R", false},
  };
}

class WavSizes : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  testing::ScratchDir dir_;
};

TEST_F(WavSizes, TheHeaderIsCheckedAgainstTheFile) {
  for (const HeaderCase& c : cases()) {
    SCOPED_TRACE(c.name);
    SDL_RWops* rw = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
    ASSERT_NE(rw, nullptr);
    EXPECT_EQ(wavSizesFit(rw), c.fits);
    EXPECT_EQ(SDL_RWtell(rw), 0) << "left at the start for the decoder";
    SDL_RWclose(rw);
  }
  EXPECT_FALSE(wavSizesFit(nullptr));
}

// The mixer's answer follows the check, whether the sound is decoded for a device at once or only
// looked at until there is one.
TEST_F(WavSizes, TheMixerRefusesWhatDoesNotFitAndPlaysTheRest) {
  MixerAudio now(MixerAudio::Start::Now);
  ASSERT_TRUE(now.hasDevice());
  MixerAudio later(MixerAudio::Start::Later);
  for (const HeaderCase& c : cases()) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.file("sound.wav");
    testing::writeBytes(path, c.bytes);
    for (MixerAudio* audio : {&now, &later}) {
      const int h = audio->load(path);
      EXPECT_EQ(h != 0, c.fits) << (audio == &now ? "on the device" : "before the device");
      audio->play(h);
      audio->stopAll();
      audio->release(h);
    }
  }
}

}  // namespace
}  // namespace wl
