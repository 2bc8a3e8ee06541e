// The play options as they are asked for: the command line's "--keyboard", "--mute", "--kiosk"
// and "--scan MS" (the game's and the replay tool's), and the page's "?keyboard=1", "?mute=1",
// "?kiosk=1" and "?scan=MS".
#include "shell/play_options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/app.h"
#include "tests/reliability/child_program.h"
#include "tests/reliability/numbered_saves.h"

namespace wl {
namespace {

// Gathers four of the options in one comparable value, so a test that expects one of them also
// notices another being set by mistake. scanMs may be left out of a row and is then 0, and {}
// means all off. tapToPlace is not part of it and has its own test.
struct Flags {
  bool keyboard, mute, kiosk;
  int scanMs = 0;
  // The defaulted comparison covers every field, so a new one takes part by itself, but flags()
  // and the printing below must be given it by hand.
  bool operator==(const Flags&) const = default;
};
Flags flags(const PlayOptions& o) { return {o.keyboard, o.mute, o.kiosk, o.scanMs}; }
// GoogleTest uses this to print both sides of a failed comparison in words instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Flags& f) {
  return os << "{keyboard " << f.keyboard << ", mute " << f.mute << ", kiosk " << f.kiosk << ", scan " << f.scanMs
            << "}";
}

TEST(PlayOptions, OffUnlessAskedFor) { EXPECT_EQ(flags(PlayOptions{}), (Flags{false, false, false})); }

TEST(PlayOptions, CommandLineArguments) {
  struct Case {
    const char* arg;
    bool taken;
    Flags after;
  };
  // Names must match to the last character: case, a single dash, a trailing space or an added
  // value all make the argument foreign. "--scan" is not taken here because this form has no next
  // argument to find its value in.
  const Case cases[] = {
      {"--keyboard", true, {true, false, false}},
      {"--mute", true, {false, true, false}},
      {"--kiosk", true, {false, false, true}},
      // Anything else is left to the caller, which calls it unknown; nothing is set.
      {"--mute=1", false, {}},
      {"--kiosk=yes", false, {}},
      {"--Mute", false, {}},
      {"-mute", false, {}},
      {"mute", false, {}},
      {"--mutes", false, {}},
      {"--keyboard ", false, {}},
      {"--", false, {}},
      {"", false, {}},
      {"--scan", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.arg + "'");
    PlayOptions o;
    EXPECT_EQ(takePlayOption(c.arg, o), c.taken);
    EXPECT_EQ(flags(o), c.after);
  }
  // Together, and each as often as one likes.
  PlayOptions all;
  // "--mute" comes twice and is accepted both times; an option switches on and does not toggle, so
  // the repeat leaves it on.
  for (const char* a : {"--kiosk", "--mute", "--keyboard", "--mute"}) EXPECT_TRUE(takePlayOption(a, all));
  EXPECT_EQ(flags(all), (Flags{true, true, true}));
}

TEST(PlayOptions, TheScanIntervalOnTheCommandLine) {
  struct Case {
    const char* arg;
    const char* next;  // null: the command line ends after arg
    // How many arguments were used up: 0 when it is not a play option, 1 for a switch or
    // "--scan=500", 2 for "--scan" with its value.
    int taken;
    bool bad;
    int scanMs;
  };
  // After "--scan" the next argument is used up as its value whatever it looks like, so "--scan
  // --mute" counts 2, is refused and does not mute. With "=" the next argument is not touched, so
  // "--scan=abc 500" counts 1. Leading zeros are fine because the value is what is bounded, and
  // the row of twenty nines, too big for 64 bits, must be refused and not wrap into range.
  const Case cases[] = {
      {"--scan", "500", 2, false, 500},
      {"--scan=500", nullptr, 1, false, 500},
      {"--scan=500", "--mute", 1, false, 500},
      {"--scan", "250", 2, false, 250},
      {"--scan", "60000", 2, false, 60000},
      {"--scan", "0060000", 2, false, 60000},
      // Missing, outside the bounds, or not a whole number of milliseconds: refused, nothing set.
      {"--scan", nullptr, 1, true, 0},
      {"--scan=", nullptr, 1, true, 0},
      {"--scan", "", 2, true, 0},
      {"--scan", "249", 2, true, 0},
      {"--scan", "60001", 2, true, 0},
      {"--scan", "0", 2, true, 0},
      {"--scan", "-500", 2, true, 0},
      {"--scan", "+500", 2, true, 0},
      {"--scan", "500.0", 2, true, 0},
      {"--scan", "1e3", 2, true, 0},
      {"--scan", " 500", 2, true, 0},
      {"--scan", "500ms", 2, true, 0},
      {"--scan", "99999999999999999999", 2, true, 0},
      {"--scan", "--mute", 2, true, 0},
      {"--scan=abc", "500", 1, true, 0},
      // Not the scan: the switches take no value, and look-alikes are no options.
      {"--mute", "500", 1, false, 0},
      {"--scans", "500", 0, false, 0},
      {"--Scan", "500", 0, false, 0},
      {"-scan", "500", 0, false, 0},
      {"scan", "500", 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.arg + "' '" + (c.next ? c.next : "(end)") + "'");
    PlayOptions o;
    const PlayOptionArg taken = takePlayOption(c.arg, c.next, o);
    EXPECT_EQ(taken.taken, c.taken);
    // A refused value still counts as taken, so the error text is the only thing that tells it
    // from an accepted one.
    EXPECT_EQ(!taken.error.empty(), c.bad) << taken.error;
    EXPECT_EQ(o.scanMs, c.scanMs);
    // The message must name the option and both bounds, so a change of the limits has to be made
    // in this text as well.
    if (c.bad) {
      EXPECT_NE(taken.error.find("--scan"), std::string::npos) << taken.error;
      EXPECT_NE(taken.error.find("250 to 60000"), std::string::npos) << "says what it takes: " << taken.error;
    }
  }
  // The one-argument form takes the scan only with its value in it.
  PlayOptions o;
  EXPECT_FALSE(takePlayOption("--scan", o));
  EXPECT_TRUE(takePlayOption("--scan=1000", o));
  EXPECT_EQ(o.scanMs, 1000);
  // This form returns false for a bad value as well as for an unknown option, and it has no error
  // text to tell them apart.
  EXPECT_FALSE(takePlayOption("--scan=10", o));
  EXPECT_EQ(o.scanMs, 1000) << "a bad value after a good one changes nothing";
}

TEST(PlayOptions, PageQueries) {
  struct Case {
    const char* query;
    Flags want;
  };
  // The query is cut at each "&", empty parts are skipped and unknown names ignored. A switch
  // needs its exact name and exactly "1", and nothing is percent-decoded, so "%35%30%30" is not
  // 500. In "?scan=500&scan=abc" the bad second value leaves the first in force.
  const Case cases[] = {
      {"", {}},
      {"?", {}},
      {"?mute=1", {false, true, false}},
      {"mute=1", {false, true, false}},
      {"?keyboard=1&mute=1&kiosk=1", {true, true, true}},
      {"?kiosk=1&", {false, false, true}},
      {"?lang=fr&&keyboard=1", {true, false, false}},
      {"?pictures=all&kiosk=1&fullscreen=0", {false, false, true}},
      {"?mute=0", {}},
      {"?mute=true", {}},
      {"?mute=1x", {}},
      {"?mute=", {}},
      {"?mute", {}},
      {"?unmute=1", {}},
      {"?xkiosk=1", {}},
      {"?KIOSK=1", {}},
      {"?kiosk%3D1", {}},
      {"?scan=500&tap=1", {false, false, false, 500}},
      {"?scan=250", {false, false, false, 250}},
      {"?scan=60000&mute=1", {false, true, false, 60000}},
      {"?keyboard=1&scan=1000", {true, false, false, 1000}},
      {"?scan=500&scan=abc", {false, false, false, 500}},
      // A bad interval is left alone.
      {"?scan=249", {}},
      {"?scan=60001", {}},
      {"?scan=0", {}},
      {"?scan=-500", {}},
      {"?scan=500.5", {}},
      {"?scan=1e3", {}},
      {"?scan=", {}},
      {"?scan", {}},
      {"?scan=500x", {}},
      {"?scan=%35%30%30", {}},
      {"?SCAN=500", {}},
      {"?xscan=500", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.query + "'");
    EXPECT_EQ(flags(playOptionsFromQuery(c.query)), c.want);
  }
}

// The game itself: the options start it, anything like them is refused with the usage, and
// its help says what each does.
TEST(PlayOptions, TheGamesCommandLine) {
  testing::ScratchFolder dir, logs;
  struct Case {
    std::vector<std::string> args;
    // The exit status: 0 when the game started and ended normally, 2 when it refused its command
    // line.
    int status;
  };
  const Case cases[] = {
      {{"--keyboard", "--mute", "--kiosk"}, 0},
      {{"--kiosk"}, 0},
      {{"--mute=1"}, 2},
      {{"--kiosk", "--keyboard=on"}, 2},
      {{"-mute"}, 2},
      {{"--scan", "500"}, 0},
      {{"--scan=1000", "--mute"}, 0},
      {{"--scan"}, 2},
      {{"--scan", "100"}, 2},
      {{"--scan", "fast"}, 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Ending after the first frame makes a good command line finish by itself, so status 0 shows
    // that the options were accepted and the game got as far as drawing.
    std::vector<std::string> argv{WAVELORN_GAME_BINARY, "--data-dir", dir.path(), "--exit-after-first-frame"};
    std::string shown;
    for (const std::string& a : c.args) {
      argv.push_back(a);
      shown += " " + a;
    }
    SCOPED_TRACE(shown);
    // The counter gives each run an error file of its own, so errorText() cannot show an earlier
    // run's output.
    testing::ChildProgram game(argv, testing::screenlessGame(), logs.file("err" + std::to_string(n++)));
    EXPECT_EQ(game.wait(60), c.status) << game.errorText();
    if (c.status == 2) {
      EXPECT_NE(game.errorText().find("--kiosk"), std::string::npos) << "the usage";
      // A bad interval gets a message of its own besides the usage; other refused arguments are
      // checked for the usage only.
      if (c.args[0] == "--scan") {
        EXPECT_NE(game.errorText().find("wavelorn: --scan"), std::string::npos) << "what was wrong with it";
      }
    }
  }

  // Standard output goes to its own file, apart from the errors, so the text read below is what
  // --help prints there.
  testing::ChildProgram help({WAVELORN_GAME_BINARY, "--help"}, {}, logs.file("help-err"), "/dev/null",
                             logs.file("help"));
  ASSERT_EQ(help.wait(30), 0);
  std::ifstream in(logs.file("help"));
  // The extra parentheses around the first iterator keep this from being read as the declaration
  // of a function.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* said :
       {"--keyboard", "Tab", "Space", "Return", "--scan MS", "250 to 60000", "--mute", "M key", "--kiosk", "rating"})
    EXPECT_NE(text.find(said), std::string::npos) << said;
}

// Tap-to-place: "--tap-to-place" on a command line, "tap=1" in a page's query (each name only
// where it belongs), alone or with the others.
TEST(PlayOptions, TapToPlace) {
  EXPECT_FALSE(PlayOptions{}.tapToPlace);
  struct Arg {
    const char* arg;
    bool taken;
  };
  // Only the full name without a value is taken. "--tap=1" resembles the page's spelling and is
  // refused here, just as the page refuses "tap-to-place=1" further down.
  const Arg args[] = {
      {"--tap-to-place", true}, {"--tap-to-place=1", false}, {"--tap", false},
      {"--tap=1", false},       {"--tap_to_place", false},   {"-tap-to-place", false},
  };
  for (const Arg& c : args) {
    SCOPED_TRACE(c.arg);
    PlayOptions o;
    EXPECT_EQ(takePlayOption(c.arg, o), c.taken);
    // The same expectation serves twice: the option is set exactly when the argument is taken.
    EXPECT_EQ(o.tapToPlace, c.taken);
    EXPECT_EQ(flags(o), Flags{}) << "nothing else is set";
  }
  PlayOptions both;
  EXPECT_TRUE(takePlayOption("--keyboard", both));
  EXPECT_TRUE(takePlayOption("--tap-to-place", both));
  EXPECT_TRUE(both.tapToPlace);
  EXPECT_EQ(flags(both), (Flags{true, false, false}));

  struct Query {
    const char* query;
    bool tap;
    Flags others;
  };
  // The last column holds the other options of the same query, so a row shows both that tap is
  // found in any position and that it does not disturb its neighbours.
  const Query queries[] = {
      {"?tap=1", true, {}},
      {"tap=1", true, {}},
      {"?scan=500&tap=1", true, {false, false, false, 500}},
      {"?mute=1&tap=1&kiosk=1", true, {false, true, true}},
      {"?tap-to-place=1", false, {}},
      {"?tap=0", false, {}},
      {"?tap=yes", false, {}},
      {"?tap", false, {}},
      {"?tapx=1", false, {}},
      {"?TAP=1", false, {}},
  };
  for (const Query& c : queries) {
    SCOPED_TRACE(c.query);
    const PlayOptions o = playOptionsFromQuery(c.query);
    EXPECT_EQ(o.tapToPlace, c.tap);
    EXPECT_EQ(flags(o), c.others);
  }

  // The game starts with it, and its help says what it does.
  testing::ScratchFolder dir, logs;
  testing::ChildProgram game(
      {WAVELORN_GAME_BINARY, "--data-dir", dir.path(), "--exit-after-first-frame", "--tap-to-place"},
      testing::screenlessGame(), logs.file("err"));
  EXPECT_EQ(game.wait(60), 0) << game.errorText();
  // Takes the help from the function directly, without running the game. The phrases below are
  // quoted from it, so rewording the help means changing them too.
  const std::string help = playOptionsHelp();
  for (const char* said : {"--tap-to-place", "a tap picks a piece up", "dragging works"})
    EXPECT_NE(help.find(said), std::string::npos) << said;
}

}  // namespace
}  // namespace wl
