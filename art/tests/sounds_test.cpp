// Every sound is in the asset folder as 44.1 kHz 16-bit PCM, starts and ends in silence, peaks at
// the level that leaves the mix headroom, and none is much louder than another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "sound/level.h"
#include "sound/voices.h"
#include "sound/wav.h"
#include "tests/test_paths.h"
#include "tools/manifest.h"

namespace {

// Runs once while the parameterized tests are being registered, before any test body, and again
// inside tests. The order matters too: ListAndSynthesiserAgree compares the list element by
// element.
std::vector<std::string> listedSounds() {
  std::vector<std::string> names;
  std::string error;
  art::loadSoundList(art::testing::artDir() + "/sound/sounds.tsv", names, error);
  return names;
}

// The parameter is a file name with its extension, relative to the asset folder.
class SoundTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SoundTest, IsSixteenBitPcmAt44100) { EXPECT_EQ(art::checkSound(art::testing::assetDir(), GetParam()), ""); }

TEST_P(SoundTest, FadesInAndOutWithoutAClick) {
  sound::WavInfo info;
  std::string error;
  ASSERT_TRUE(sound::readWav(art::testing::assetDir() + "/" + GetParam(), info, error)) << error;
  // Must stop the test here: the loop below indexes 44 samples from each end, and more than 100
  // keeps those two windows in range and apart.
  ASSERT_GT(info.samples.size(), 100u);
  // Within the first and last millisecond the wave is still rising from, or settling to, silence.
  const size_t ms = 44;
  int peak = 0;
  for (int16_t s : info.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // The limit is relative to the sound's own peak: with a peak of 20000, samples must stay under
  // 6000. A wholly silent file fails, since 0 is not below 0.
  for (size_t i = 0; i < ms; ++i) {
    EXPECT_LT(std::abs(info.samples[i]), peak * 0.3) << "sample " << i;
    EXPECT_LT(std::abs(info.samples[info.samples.size() - 1 - i]), peak * 0.3) << "sample " << i << " from the end";
  }
  EXPECT_EQ(info.samples.front(), 0);
  EXPECT_EQ(info.samples.back(), 0);
}

TEST_P(SoundTest, PeaksAtTheLevelThatLeavesTheMixHeadroom) {
  sound::WavInfo info;
  std::string error;
  ASSERT_TRUE(sound::readWav(art::testing::assetDir() + "/" + GetParam(), info, error)) << error;
  EXPECT_NEAR(sound::peakDbfs(info.samples), sound::kPeakDbfs, 0.5);
}

// State carried from one call to the next, such as a noise generator that is not restarted, would
// make the two results differ.
TEST_P(SoundTest, SynthesisIsReproducible) {
  EXPECT_EQ(sound::synthesise(GetParam()), sound::synthesise(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Listed, SoundTest, ::testing::ValuesIn(listedSounds()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the extension is cut at the first dot; what remains must be
                           // unique.
                           return info.param.substr(0, info.param.find('.'));
                         });

TEST(Sounds, ListAndSynthesiserAgree) {
  EXPECT_EQ(listedSounds(), sound::soundNames());
  EXPECT_TRUE(sound::synthesise("no-such-sound.wav").empty());
}

TEST(Sounds, LoudnessWithinThreeDecibelsOfEachOther) {
  double quietest = 0, loudest = -200;
  std::string quietName, loudName;
  for (const std::string& name : listedSounds()) {
    sound::WavInfo info;
    std::string error;
    ASSERT_TRUE(sound::readWav(art::testing::assetDir() + "/" + name, info, error)) << error;
    const double l = sound::loudnessDbfs(info.samples);
    // The empty-name check lets the first sound replace the starting 0 whatever its level.
    if (l < quietest || quietName.empty()) quietest = l, quietName = name;
    if (l > loudest) loudest = l, loudName = name;
  }
  // Bounding the two extremes bounds every pair: -14 and -16.5 are 2.5 apart and pass.
  EXPECT_LE(loudest - quietest, 3.0) << loudName << " at " << loudest << " dBFS, " << quietName << " at " << quietest;
}

TEST(Sounds, LoudnessMeasureTellsLevelsApart) {
  // A full-scale square wave and the same at half amplitude differ by 6 dB; silence is far below both.
  std::vector<int16_t> loud(44100), half(44100), quiet(44100, 0);
  // The sign flips every 50 samples, giving a 441 Hz wave lasting one second at 44.1 kHz.
  for (size_t i = 0; i < loud.size(); ++i) {
    loud[i] = (i / 50) % 2 ? 32000 : -32000;
    half[i] = static_cast<int16_t>(loud[i] / 2);
  }
  EXPECT_NEAR(sound::loudnessDbfs(loud) - sound::loudnessDbfs(half), 6.02, 0.05);
  EXPECT_LT(sound::loudnessDbfs(quiet), -100);
}

TEST(Sounds, BrokenFilesAreRejected) {
  const std::string dir = ::testing::TempDir();
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The explicit lengths keep the embedded zero bytes, where a plain C string would end. At 22
  // bytes the format chunk promises 16 bytes but holds 2; at 36 it is complete and nothing
  // follows.
  const Case cases[] = {
      {"empty.wav", ""},
      {"text.wav", "hello, this is not a sound"},
      {"short-chunk.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0", 22)},
      {"no-data.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0", 36)},
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // checkSound reads them.
    std::ofstream(dir + "/" + c.name, std::ios::binary) << c.bytes;
    EXPECT_NE(art::checkSound(dir, c.name), "") << c.name;
    std::remove((dir + "/" + c.name).c_str());
  }
  EXPECT_NE(art::checkSound(dir, "never-written.wav"), "");
}

}  // namespace
