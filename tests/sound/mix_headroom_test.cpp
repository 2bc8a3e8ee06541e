// The sounds the game can play at the same moment, added at their peaks, stay below full scale,
// so the mix never clips however they line up.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// The highest absolute sample of a 16-bit sound of the game's assets; -1 when it cannot be read.
int peakOf(const std::string& name) {
  const std::string path = std::string(WAVELORN_TEST_ASSET_DIR) + "/" + name;
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return -1;
  int peak = -1;
  if (spec.format == AUDIO_S16LSB) {
    peak = 0;
    const auto* s = reinterpret_cast<const Sint16*>(data);
    for (Uint32 i = 0; i < bytes / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  }
  SDL_FreeWAV(data);
  return peak;
}

TEST(MixHeadroom, SoundsThatCanPlayTogetherStayBelowFullScale) {
  struct Case {
    const char* when;
    std::vector<std::string> sounds;
  } cases[] = {
      {"a completion: the last snap's chime and the applause, a bubble popped and the back button pressed",
       {"chime.wav", "applause.wav", "pop.wav", "button.wav"}},
      {"two bubbles popped at once over the applause and the chime",
       {"chime.wav", "applause.wav", "pop.wav", "pop.wav"}},
      {"a fast second press: a boing, the snap's chime, another boing", {"boing2.wav", "chime.wav", "boing2.wav"}},
      {"a fast second press after a miss", {"boing2.wav", "return1.wav", "boing2.wav"}},
      {"two overlapping buttons pressed at once", {"button.wav", "button.wav"}},
      {"the splash friend's blink", {"splashblink.wav"}},
  };
  std::map<std::string, int> peaks;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    long sum = 0;
    for (const std::string& s : c.sounds) {
      if (!peaks.count(s)) peaks[s] = peakOf(s);
      ASSERT_GT(peaks[s], 0) << s << " is a 16-bit sound with something in it";
      sum += peaks[s];
    }
    EXPECT_LT(sum, 32767) << "peaks add up to " << sum;
  }
}

}  // namespace
