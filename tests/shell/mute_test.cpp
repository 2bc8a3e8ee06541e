// The mute option: the game starts silent and plays exactly as it would with sound, every sound
// loaded, played and released as ever, none of it heard; the M key gives the sound back and takes
// it away again. Without the option, M is a key like any other.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "puzzles/registry.h"
#include "tests/support/recording_audio.h"
#include "tests/support/sound_log.h"
#include "tools/replay/session.h"

namespace wl::testing {
namespace {

using Log = std::vector<std::string>;

SessionOptions options(AudioBackend& audio, bool mute, const std::string& scene = "") {
  SessionOptions o;
  o.storefront = "google";
  o.scene = scene;
  o.audio = &audio;
  o.play.mute = mute;
  return o;
}

// The title is live; a press on the parents button plays "button.wav".
constexpr double kTitleLiveMs = 5600;
void pressParentsButton(ReplaySession& s) {
  s.press(420, 270);
  s.release(420, 270);
}

// The dump without what only the mute option adds: the top-level "muted", the marks on plays,
// and the count of key listeners (the M key's is one more).
std::string unmarked(const std::string& dump) {
  static const std::regex marks(R"(,"muted":(true|false)|,"keys":[0-9]+)");
  return std::regex_replace(dump, marks, "");
}

// A visit that makes many sounds: the splash, puzzle 1 missed once and played through to its
// finale, a bubble or two, the back key to the real title, a press of the parents button there.
std::vector<std::string> playThrough(ReplaySession& s) {
  std::vector<std::string> dumps;
  const PuzzleDefinition& def = *findPuzzle("puzzle1");
  s.ms(kTitleLiveMs);
  dumps.push_back(s.dump());
  auto drag = [&s, &def](std::size_t k, double x, double y) {
    const Image* p = s.findImage(def.pieces[k].image);
    s.press(p->x, p->y);
    s.move(x, y);
    s.release(x, y);
  };
  drag(0, 240, 300);
  s.ms(1000);
  for (std::size_t k = 0; k < def.pieces.size(); ++k)
    drag(k, def.pieces[k].windowCentre.x, def.pieces[k].windowCentre.y);
  s.ms(3000);
  s.press(240, 160);
  s.release(240, 160);
  dumps.push_back(s.dump());
  s.keyBack();
  s.ms(2000);
  pressParentsButton(s);
  s.ms(500);
  dumps.push_back(s.dump());
  return dumps;
}

TEST(MuteOption, TheGamePlaysTheSameAndNothingIsHeard) {
  RecordingAudio heard, muted;
  ReplaySession loud(options(heard, false, "puzzle1"));
  ReplaySession quiet(options(muted, true, "puzzle1"));
  const std::vector<std::string> loudDumps = playThrough(loud);
  const std::vector<std::string> quietDumps = playThrough(quiet);
  EXPECT_EQ(quiet.engine().keyListenerCount(), loud.engine().keyListenerCount() + 1) << "the M key's";
  ASSERT_EQ(loudDumps.size(), quietDumps.size());
  for (std::size_t i = 0; i < loudDumps.size(); ++i) {
    EXPECT_EQ(loudDumps[i].find("\"muted\""), std::string::npos) << "without the option the dump is as ever";
    EXPECT_EQ(unmarked(quietDumps[i]), unmarked(loudDumps[i])) << "dump " << i;
  }
  // Every play of the quiet game is marked unheard; the loud one made a good many.
  EXPECT_GT(heard.plays().size(), 10u);
  EXPECT_NE(quietDumps[1].find(R"({"play":"applause.wav","muted":true})"), std::string::npos);
  EXPECT_EQ(std::regex_search(quietDumps[2], std::regex(R"("play":"[^"]*"\})")), false);

  // The device saw every load and release, in the same order, and no play at all.
  Log loadsAndReleases;
  for (const std::string& l : heard.log)
    if (l.rfind("play ", 0) != 0 && l != "stopAll") loadsAndReleases.push_back(l);
  Log quietLoadsAndReleases;
  for (const std::string& l : muted.log)
    if (l.rfind("play ", 0) != 0 && l != "stopAll") quietLoadsAndReleases.push_back(l);
  EXPECT_EQ(quietLoadsAndReleases, loadsAndReleases);
  EXPECT_TRUE(muted.plays().empty()) << muted.plays().front();
}

TEST(MuteOption, TheMKeyGivesTheSoundBackAndTakesItAway) {
  for (const char* key : {"m", "M"}) {
    SCOPED_TRACE(key);
    RecordingAudio audio;
    ReplaySession s(options(audio, true));
    s.ms(kTitleLiveMs);
    EXPECT_TRUE(s.engine().soundMuted());
    EXPECT_TRUE(audio.plays().empty()) << "the splash blinked unheard";
    EXPECT_NE(s.dump().find(R"("muted":true)"), std::string::npos);

    EXPECT_TRUE(s.engine().dispatchKey({key, true})) << "the M key is the game's";
    EXPECT_TRUE(s.engine().dispatchKey({key, false}));
    EXPECT_FALSE(s.engine().soundMuted());
    EXPECT_TRUE(audio.plays().empty()) << "what was missed is not played late";
    pressParentsButton(s);
    EXPECT_EQ(audio.plays(), Log{"button.wav"});
    const std::string dump = s.dump();
    EXPECT_NE(dump.find(R"("muted":false)"), std::string::npos);
    EXPECT_NE(dump.find(R"({"play":"button.wav"})"), std::string::npos);

    audio.log.clear();
    s.key(key, true);
    EXPECT_EQ(audio.log, Log{"stopAll"}) << "the sound playing stops being heard";
    s.key(key, false);
    pressParentsButton(s);
    EXPECT_TRUE(audio.plays().empty());
    EXPECT_NE(s.dump().find(R"({"play":"button.wav","muted":true})"), std::string::npos);
    // Nothing else about the game changed: still the title, no dialog, nothing asked for.
    EXPECT_EQ(s.currentScene(), "title");
    EXPECT_TRUE(s.engine().alerts().empty());
  }
}

TEST(MuteOption, WithoutItTheMKeyDoesNothing) {
  RecordingAudio pressedAudio, plainAudio;
  ReplaySession pressed(options(pressedAudio, false)), plain(options(plainAudio, false));
  pressed.ms(kTitleLiveMs);
  plain.ms(kTitleLiveMs);
  for (const char* key : {"m", "M"}) {
    EXPECT_FALSE(pressed.engine().dispatchKey({key, true})) << "left to the platform, as any key";
    EXPECT_FALSE(pressed.engine().dispatchKey({key, false}));
  }
  EXPECT_FALSE(pressed.engine().soundMuted());
  pressParentsButton(pressed);
  pressParentsButton(plain);
  EXPECT_EQ(pressedAudio.log, plainAudio.log);
  EXPECT_EQ(pressedAudio.plays().back(), "button.wav");
  EXPECT_EQ(pressed.dump(), plain.dump());
}

}  // namespace
}  // namespace wl::testing
