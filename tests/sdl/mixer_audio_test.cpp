// Sound on SDL_mixer never fails loudly: no device, a missing file or a broken one is silence.
// Started later, it keeps what it was given before and plays it once it has a device.
#include "engine/sdl/mixer_audio.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "sdl_test_support.h"

namespace wl {
namespace {

// A short 16-bit mono WAV of a soft square wave.
std::string wavBytes(int samples) {
  auto u32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto u16 = [](std::uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
  std::string data;
  for (int i = 0; i < samples; ++i) data += u16(static_cast<std::uint16_t>((i / 50) % 2 ? 3000 : -3000));
  return "RIFF" + u32(static_cast<std::uint32_t>(36 + data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
         u32(44100) + u32(88200) + u16(2) + u16(16) + "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
}

// Picks SDL's audio driver for one test and puts the old choice back.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old, had_ = true;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (had_)
      setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::string old_;
  bool had_ = false;
};

class MixerAudioTest : public ::testing::Test {
 protected:
  MixerAudioTest() {
    testing::writeBytes(dir_.file("chime.wav"), wavBytes(4410));
    testing::writeBytes(dir_.file("broken.wav"), std::string("RIFF\x10\0\0\0WAVEjunk", 16));
    testing::writeBytes(dir_.file("empty.wav"), "");
  }
  testing::ScratchDir dir_;
};

TEST_F(MixerAudioTest, PlaysOnADeviceAndSurvivesBadFiles) {
  AudioDriver driver("dummy");
  MixerAudio audio;
  if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  const int chime = audio.load(dir_.file("chime.wav"));
  EXPECT_GT(chime, 0);
  const int again = audio.load(dir_.file("chime.wav"));
  EXPECT_GT(again, 0);
  EXPECT_NE(again, chime);
  for (const char* bad : {"broken.wav", "empty.wav", "missing.wav"}) EXPECT_EQ(audio.load(dir_.file(bad)), 0) << bad;
  EXPECT_EQ(audio.load(dir_.path()), 0);  // a folder
  // Far more plays than channels: the extra ones are dropped.
  for (int i = 0; i < 100; ++i) audio.play(chime);
  audio.play(0);
  audio.play(12345);
  audio.pauseAll();
  audio.resumeAll();
  audio.stopAll();
  audio.release(chime);
  audio.release(chime);  // twice
  audio.play(chime);     // after release
  audio.release(0);
  audio.play(again);
}

TEST_F(MixerAudioTest, WithoutADeviceEverythingIsSilent) {
  AudioDriver driver("no-such-driver");
  MixerAudio audio;
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(audio.load(dir_.file("chime.wav")), 0);
  audio.play(1);
  audio.pauseAll();
  audio.resumeAll();
  audio.stopAll();
  audio.release(1);
}

TEST_F(MixerAudioTest, StartedLaterPlaysWhatWasLoadedBefore) {
  AudioDriver driver("dummy");
  MixerAudio audio(MixerAudio::Start::Later);
  const int chime = audio.load(dir_.file("chime.wav"));
  EXPECT_GT(chime, 0);
  for (const char* bad : {"broken.wav", "missing.wav"}) EXPECT_EQ(audio.load(dir_.file(bad)), 0) << bad;
  EXPECT_FALSE(audio.hasDevice());
  audio.deviceAdded();  // a device arriving does not start it
  EXPECT_FALSE(audio.hasDevice());
  audio.pauseAll();
  audio.play(chime);  // silent: not started
  audio.start();
  if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  audio.start();  // twice
  EXPECT_EQ(Mix_Playing(-1), 0);
  audio.resumeAll();
  audio.play(chime);
  EXPECT_EQ(Mix_Playing(-1), 1);
  const int late = audio.load(dir_.file("chime.wav"));
  EXPECT_GT(late, chime);
  audio.stopAll();
}

TEST_F(MixerAudioTest, StartedLaterWithoutAnyDriverStaysSilent) {
  AudioDriver driver("no-such-driver");
  MixerAudio audio(MixerAudio::Start::Later);
  const int chime = audio.load(dir_.file("chime.wav"));
  EXPECT_GT(chime, 0);  // the driver is not known to be missing yet
  audio.start();
  EXPECT_FALSE(audio.hasDevice());
  audio.play(chime);
  audio.deviceAdded();
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(audio.load(dir_.file("chime.wav")), 0);  // now no sound can come
  audio.release(chime);
}

TEST_F(MixerAudioTest, TheEngineKeepsCountingWhatItWasAskedToPlay) {
  AudioDriver driver("no-such-driver");
  MixerAudio audio;
  HeadlessPlatform platform(HeadlessSettings{"en_US", "desktop", "", dir_.path(), dir_.path()});
  Engine engine(platform, audio);
  SoundHandle s = engine.loadSound("chime.wav");
  engine.playSound(s);
  s.reset();
  const auto events = engine.takeSoundEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].kind, SoundEvent::Play);
  EXPECT_EQ(events[1].name, "chime.wav");
}

}  // namespace
}  // namespace wl
