// The sound output going away and coming back, on SDL's dummy audio driver: every sound the game
// holds plays again under its old handle, and the desktop loop hands the output's device events to
// the mixer without stopping the game.
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/sdl/game_window.h"
#include "engine/sdl/main_loop.h"
#include "engine/sdl/mixer_audio.h"
#include "tests/desktop/dummy_video.h"
#include "tests/sdl/sdl_test_support.h"

namespace wl {
namespace {

// A tenth of a second of a quiet 16-bit mono tone.
std::string toneWav() {
  // Emits the lowest byte first, as WAV headers and samples need: le(44100, 4) gives the bytes 44
  // AC 00 00.
  auto le = [](std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i));
    return s;
  };
  std::string data;
  // The sign flips every 40 samples, which makes a square wave. The cast to 16 bits keeps the
  // two's complement pattern, so -2000 is stored as F830.
  for (int i = 0; i < 4410; ++i) data += le(static_cast<std::uint16_t>((i / 40) % 2 ? 2000 : -2000), 2);
  // The RIFF size leaves out its own first 8 bytes: 36 of header plus 8820 of samples gives 8856.
  // The byte rate 88200 is 44100 samples of 2 bytes.
  return "RIFF" + le(static_cast<std::uint32_t>(36 + data.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
         le(44100, 4) + le(88200, 4) + le(2, 2) + le(16, 2) + "data" + le(static_cast<std::uint32_t>(data.size()), 4) +
         data;
}

// Sets the driver before a test body can open a MixerAudio, and puts the old choice back only
// after the body's objects are gone.
class DummyAudio : public ::testing::Test {
 protected:
  DummyAudio() {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::writeBytes(dir_.file("chime.wav"), toneWav());
  }
  ~DummyAudio() override {
    if (old_)
      setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }
  testing::ScratchDir dir_;
  std::optional<std::string> old_;
};

TEST_F(DummyAudio, SoundsPlayAgainUnderTheirHandlesAfterTheDeviceCameBack) {
  MixerAudio audio;
  if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  const int chime = audio.load(dir_.file("chime.wav"));
  ASSERT_GT(chime, 0);
  struct Step {
    const char* what;
    void (MixerAudio::*change)();
  } steps[] = {{"removed, another device taken at once", &MixerAudio::deviceRemoved},
               {"a device added while one is open", &MixerAudio::deviceAdded},
               {"removed again", &MixerAudio::deviceRemoved}};
  // Each step starts with the chime sounding, so the channel count after the change shows whether
  // the device was closed. The steps share one MixerAudio and one handle, so the handle has to
  // outlast two removals.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    audio.play(chime);
    (audio.*s.change)();
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_EQ(Mix_Playing(-1), s.change == &MixerAudio::deviceAdded ? 1 : 0)
        << "a removed device takes its sounds with it; a new one leaves the open device alone";
    // Without this the chime that survives deviceAdded would still count, and the next check would
    // see 2 channels instead of 1.
    audio.stopAll();
    audio.play(chime);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.stopAll();
  }
  // A released handle must play nothing, even though the device is open.
  audio.release(chime);
  audio.play(chime);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(DummyAudio, TheLoopPassesDeviceEventsOnAndKeepsRunning) {
  // Declared first so that it is destroyed last: its destructor calls SDL_Quit, which has to come
  // after the audio, window and loop are gone.
  testing::DummyVideo video;
  if (!video.ok()) GTEST_SKIP() << SDL_GetError();
  MixerAudio audio;
  if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  testing::TestEngine engine(dir_.path());
  GameWindow window(WindowOptions{false, 480, 320, ""});
  SdlLoop loop(*engine, window, dir_.path());
  loop.setAudio(&audio);
  loop.start(0);
  const int chime = audio.load(dir_.file("chime.wav"));
  audio.play(chime);
  SDL_Event e{};
  e.type = SDL_AUDIODEVICEREMOVED;
  e.adevice.iscapture = 1;  // a microphone: not the game's
  loop.handle(e);
  EXPECT_EQ(Mix_Playing(-1), 1);
  // The same event goes in again with only this flag changed, so the flag alone explains the
  // different outcome.
  e.adevice.iscapture = 0;
  loop.handle(e);
  EXPECT_EQ(Mix_Playing(-1), 0) << "the output went: its sounds stopped";
  EXPECT_TRUE(audio.hasDevice()) << "and the next device was taken";
  // Half a millisecond past the first frame slot after start(0), so exactly one frame is due.
  const SdlLoop::Pass p = loop.pass(kFrameMs + 0.5);
  EXPECT_EQ(p.frames, 1);
  EXPECT_TRUE(loop.running());
}

}  // namespace
}  // namespace wl
