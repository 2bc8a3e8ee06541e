// Muted sound: the game's sound calls go on as ever and are reported, but no play reaches the
// device; muting silences what is playing and unmuting lets only later plays be heard. And the
// locked way out: no address, store pop-up or review prompt is opened or reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "tests/support/recording_audio.h"
#include "tests/support/sound_log.h"

namespace wl {
namespace {

using Log = std::vector<std::string>;

// A platform that writes down every request to leave the app that reaches it.
class RecordingPlatform : public HeadlessPlatform {
 public:
  RecordingPlatform() : HeadlessPlatform(HeadlessSettings{"en_US", "desktop", "", "/tmp", "/assets"}) {}
  void openURL(const std::string& url) override { asked.push_back("url " + url); }
  void showStorePopup(StorePopupMode mode, const std::string& id) override {
    asked.push_back(std::string(mode == StorePopupMode::Rating ? "rating " : "page ") + id);
  }
  void showReviewPrompt() override { asked.push_back("review"); }
  Log asked;
};

class MutedSound : public ::testing::Test {
 protected:
  MutedSound() : engine_(platform_, audio_) {}
  // The bank's own report, with the unheard plays marked.
  Log reported() {
    Log out;
    for (const SoundEvent& e : engine_.takeSoundEvents())
      out.push_back(testing::describeSounds({e})[0] + (e.muted ? " (muted)" : ""));
    return out;
  }

  RecordingPlatform platform_;
  testing::RecordingAudio audio_;
  Engine engine_;
};

TEST_F(MutedSound, LoadsPlaysAndReleasesGoOnButNoPlayIsHeard) {
  engine_.setSoundMuted(true);
  {
    const SoundHandle chime = engine_.loadSound("chime.wav");
    engine_.playSound(chime);
    engine_.playSound(chime);
    engine_.stopAllSounds();
  }
  EXPECT_EQ(audio_.log, (Log{"stopAll", "load chime.wav", "stopAll", "release chime.wav"}));
  EXPECT_EQ(reported(), (Log{"load chime.wav", "play chime.wav (muted)", "play chime.wav (muted)", "stopAll",
                             "release chime.wav"}));
}

TEST_F(MutedSound, MutingSilencesWhatPlaysAndUnmutingHearsOnlyLaterPlays) {
  const SoundHandle chime = engine_.loadSound("chime.wav");
  const SoundHandle boing = engine_.loadSound("boing2.wav");
  engine_.playSound(chime);
  audio_.log.clear();

  engine_.setSoundMuted(true);
  EXPECT_EQ(audio_.log, (Log{"stopAll"})) << "the chime still playing is cut off";
  engine_.setSoundMuted(true);
  engine_.playSound(boing);
  EXPECT_EQ(audio_.log, (Log{"stopAll"})) << "muted twice stops once, and the boing is not heard";

  engine_.setSoundMuted(false);
  EXPECT_EQ(audio_.log, (Log{"stopAll"})) << "the boing missed is not played late";
  engine_.playSound(boing);
  EXPECT_EQ(audio_.plays(), (Log{"boing2.wav"}));
  engine_.takeSoundEvents();

  // Away and back while muted: the device is paused and resumed as ever, with nothing to resume.
  engine_.setSoundMuted(true);
  engine_.suspend();
  engine_.resume();
  engine_.playSound(chime);
  EXPECT_EQ(audio_.plays(), (Log{"boing2.wav"}));
  EXPECT_EQ(reported(), (Log{"play chime.wav (muted)"}));
}

TEST_F(MutedSound, UnmutedIsHowItAlwaysWas) {
  EXPECT_FALSE(engine_.soundMuted());
  const SoundHandle chime = engine_.loadSound("chime.wav");
  engine_.playSound(chime);
  engine_.setSoundMuted(false);
  EXPECT_EQ(audio_.log, (Log{"load chime.wav", "play chime.wav"}));
  EXPECT_EQ(reported(), (Log{"load chime.wav", "play chime.wav"}));
}

TEST(LockedOutside, NothingIsOpenedOrReported) {
  struct Case {
    const char* what;
    std::function<void(Engine&)> ask;
    const char* reaches;
  };
  const Case cases[] = {
      {"address", [](Engine& e) { e.openURL("https://example.org/"); }, "url https://example.org/"},
      {"store page", [](Engine& e) { e.showStorePopup(StorePopupMode::Page, "2940"); }, "page 2940"},
      {"store rating", [](Engine& e) { e.showStorePopup(StorePopupMode::Rating, "2941"); }, "rating 2941"},
      {"review prompt", [](Engine& e) { e.showReviewPrompt(); }, "review"},
  };
  for (const Case& c : cases) {
    for (const bool locked : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (locked ? " locked" : " open"));
      RecordingPlatform platform;
      SilentAudio audio;
      Engine engine(platform, audio);
      engine.setOutsideLocked(locked);
      c.ask(engine);
      EXPECT_EQ(platform.asked, locked ? Log{} : Log{c.reaches});
      EXPECT_EQ(engine.takeOpenRequests().size(), locked ? 0U : 1U);
    }
  }
}

}  // namespace
}  // namespace wl
