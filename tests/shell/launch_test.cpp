// Launches: the splash timeline, the settings written at start-up, the rating state over
// launches for every store, and damaged or unwritable documents folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/rating.h"
#include "shell/settings.h"
#include "tests/support/fake_scene.h"
#include "tools/replay/session.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

// Owns one folder of its own for a test and deletes it at the end of the scope. The helpers take
// it by const reference, since a copy would delete the same folder when it went out of scope.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and the pointer it
    // returns points into that buffer. path_ takes its copy before t is gone.
    std::string t = (fs::temp_directory_path() / "wavelorn-test-XXXXXX").string();
    path_ = mkdtemp(t.data());
  }
  // Permissions are opened up first so that a locked folder can still be emptied. The error_code
  // forms keep the destructor from throwing on a file system error.
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::all, ec);
    fs::remove_all(path_, ec);
  }
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A file that cannot be opened reads as "", just like an empty one, so only a comparison with
// non-empty text proves that the file is there.
std::string readFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Binary mode keeps the bytes exactly as given, which matters for contents such as "2\n". The
// stream closes on return, so the content is written before a session starts.
void writeFile(const std::string& p, const std::string& content) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << content;
}

// One launch that runs through the hand-off, with an empty title in place.
struct Launch {
  explicit Launch(SessionOptions o) : session(std::move(o)) {
    testing::useEmptyScene(session.app(), "title");
    session.ms(4500);
  }
  ReplaySession session;
};

// Passing the same folder to several sessions is what makes them successive launches of one
// installation.
SessionOptions in(const TempDir& d, const char* storefront = "google") {
  SessionOptions o;
  o.dataDir = d.path();
  o.storefront = storefront;
  return o;
}

// Reads the store's file from disk and not through a session, so the tests see what was really
// saved.
std::map<std::string, StoreValue> storedSettings(const TempDir& d) {
  return KeyValueStore::readFile(d.path() + "/" + KeyValueStore::fileName(kSettingsStoreName));
}

TEST(Splash, TimelineOfFadesBlinksAndHandOff) {
  ReplaySession s;
  testing::useEmptyScene(s.app(), "title");
  // These pointers are used only before the hand-off; after it the splash pictures are looked up
  // again by name.
  Image* open = s.findImage("splasheyes.png");
  Image* closed = s.findImage("splasheyesclosed.png");
  Image* mouth = s.findImage("splashmouth.png");
  ASSERT_TRUE(open && closed && mouth && s.findImage("splashscreen.jpg"));
  EXPECT_EQ(open->y, 69);
  EXPECT_EQ(closed->y, 70);
  EXPECT_EQ(open->alpha, 0);
  EXPECT_FALSE(closed->visible);
  EXPECT_EQ(s.findImage("splashscreen.jpg")->contentBounds().xMin, -106.5);
  EXPECT_EQ(s.findImage("splashscreen.jpg")->contentBounds().yMin, -20);
  // The fade runs from 500 to 2000 ms: alpha is still 0 at 500, 800/1500 (about 0.53) at 1300, and
  // 1 at 2000.
  s.ms(500);
  EXPECT_EQ(mouth->alpha, 0);
  s.ms(800);
  EXPECT_NEAR(mouth->alpha, 800.0 / 1500, 1e-9);
  EXPECT_NEAR(open->alpha, 800.0 / 1500, 1e-9);
  s.ms(700);
  EXPECT_EQ(open->alpha, 1);
  // Drops the sounds made so far, so that the first step below sees only its own.
  s.takeSounds();

  struct Step {
    double at;
    bool eyesOpen;
    bool blinkSound;
  };
  // Times one millisecond apart pin the edges of both blinks: open at 2699 and closed with the
  // sound at 2700, then open at 3099 and closed with the sound at 3100. Reopening makes no blink
  // sound.
  const Step steps[] = {{2699, true, false}, {2700, false, true}, {2800, true, false},
                        {3099, true, false}, {3100, false, true}, {3266, false, false},
                        {3267, true, false}};  // 3250 falls between frames: the next one reopens
  for (const Step& st : steps) {
    // The table holds absolute times while ms() takes a duration, so the rows must stay in rising
    // order.
    s.ms(st.at - s.engine().now());
    EXPECT_EQ(open->visible, st.eyesOpen) << st.at;
    EXPECT_EQ(closed->visible, !st.eyesOpen) << st.at;
    const auto sounds = s.takeSounds();
    EXPECT_EQ(!sounds.empty() && sounds[0].kind == SoundEvent::Play && sounds[0].name == "splashblink.wav",
              st.blinkSound)
        << st.at;
  }
  // One millisecond before the hand-off nothing has begun; the single millisecond further down
  // brings the clock to 4500 and starts it.
  s.ms(4499 - s.engine().now());
  EXPECT_EQ(s.currentScene(), "main");
  EXPECT_FALSE(s.app().stagewright().busy());
  s.ms(1);
  EXPECT_EQ(s.findImage("splashscreen.jpg"), nullptr);
  EXPECT_TRUE(s.app().stagewright().busy());
  EXPECT_EQ(s.app().stagewright().getNextScene(), "title");
  const auto sounds = s.takeSounds();
  ASSERT_GE(sounds.size(), 2u);
  // Sounds must be stopped before they are released, and by then none may remain loaded.
  EXPECT_EQ(sounds[0].kind, SoundEvent::StopAll);
  EXPECT_EQ(sounds[1].kind, SoundEvent::Release);
  EXPECT_TRUE(s.engine().loadedSounds().empty());
  // The change of scene takes time: at 4500 the title is only the next scene, and by 5500 it is
  // the current one.
  s.ms(1000);
  EXPECT_EQ(s.currentScene(), "title");
  // The splash group stays as the container of every scene.
  Group* splash = s.app().stagewright().view()->parent();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->label, "splash");
}

TEST(Settings, FirstLaunchAndTheAdvanceOverLaunches) {
  TempDir d;
  {
    // Creating the session is enough to write the settings; no time has to run. The braces end
    // this session before the next one opens the same folder.
    ReplaySession s(in(d));
    const auto v = storedSettings(d);
    EXPECT_EQ(std::get<bool>(v.at("firsttime")), true);
    EXPECT_EQ(std::get<double>(v.at("puzzleplace")), 100);
    EXPECT_EQ(std::get<double>(v.at("pickedad")), 7);
    EXPECT_EQ(std::get<bool>(v.at("adsactive4")), true);
    // The title moves the strip and turns the panel off; only the strip comes back.
    s.app().settings().store("puzzleplace", -500.0);
    s.app().settings().store("adsactive4", false);
    s.app().settings().store("firsttime", false);
    s.app().settings().save();
  }
  // The first launch stored 7, so the next one wraps to 1; the count then climbs by one a launch
  // and wraps again after 7.
  const double expected[] = {1, 2, 3, 4, 5, 6, 7, 1};
  for (double e : expected) {
    ReplaySession s(in(d));
    const auto v = storedSettings(d);
    EXPECT_EQ(std::get<double>(v.at("pickedad")), e);
    // The -500 saved above is replaced by 100 at start-up, while the two switches keep their saved
    // false.
    EXPECT_EQ(std::get<double>(v.at("puzzleplace")), 100);
    EXPECT_EQ(std::get<bool>(v.at("adsactive4")), false);
    EXPECT_EQ(std::get<bool>(v.at("firsttime")), false);
  }
}

TEST(Settings, DamagedStoresStartFromDefaultsWithoutCrashing) {
  struct Case {
    const char* what;
    std::function<void(const std::string& dbPath)> damage;
  };
  // Each row spoils the settings file in another way before the launch. "SQLite format 3" is
  // fifteen bytes, short of even the sixteen-byte mark that opens a SQLite file, and the directory
  // has a child so that a plain remove of it would fail.
  const Case cases[] = {
      {"garbage bytes", [](const std::string& p) { writeFile(p, std::string(3000, '\x5a')); }},
      {"empty file", [](const std::string& p) { writeFile(p, ""); }},
      {"truncated header", [](const std::string& p) { writeFile(p, "SQLite format 3"); }},
      {"a directory in its place", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    // A normal launch turns "1" into "2", so finding "2" afterwards shows that this file both
    // survived and was counted as usual.
    writeFile(d.path() + "/rating.data", "1");
    c.damage(d.path() + "/" + KeyValueStore::fileName(kSettingsStoreName));
    Launch l(in(d));
    const auto v = storedSettings(d);
    // Exactly the four start-up settings are back, and nothing of the damaged content came along.
    // It stops here on a mismatch because the at() calls below throw on a missing name.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(std::get<double>(v.at("pickedad")), 7);
    EXPECT_EQ(std::get<bool>(v.at("adsactive4")), true);
    // The other file of the folder is untouched by the store's recovery.
    EXPECT_EQ(readFile(d.path() + "/rating.data"), "2");
  }
}

TEST(Settings, ValuesOfTheWrongTypeReadAsDefaults) {
  TempDir d;
  {
    // Stores a string where a number belongs and a number where a bool belongs, then closes the
    // store before the game opens it.
    KeyValueStore kv(d.path(), kSettingsStoreName);
    kv.store("pickedad", std::string("seven"));
    kv.store("adsactive4", 3.0);
    kv.save();
  }
  ReplaySession s(in(d));
  // The fallback passed here is 0, so a 7 can only come from start-up having replaced the string
  // with the first-launch value.
  EXPECT_EQ(settingNumber(s.app().settings(), "pickedad", 0), 7);
  EXPECT_EQ(settingBool(s.app().settings(), "adsactive4", true), true);  // wrong type: default
}

TEST(Settings, UnwritableDocumentsFolderKeepsTheGameRunning) {
  TempDir d;
  // A path below a regular file cannot be created by any user, so this works even where the tests
  // run as root and folder permissions would not stop them.
  const std::string notADir = d.path() + "/file";
  writeFile(notADir, "x");
  SessionOptions o;
  o.dataDir = notADir;  // a file where the folder should be: nothing can be written
  Launch l(o);
  EXPECT_EQ(l.session.currentScene(), "main");
  l.session.ms(1000);
  EXPECT_EQ(l.session.currentScene(), "title");
  EXPECT_EQ(settingNumber(l.session.app().settings(), "pickedad", 0), 7);  // kept in memory
  EXPECT_TRUE(l.session.engine().alerts().empty());
  EXPECT_EQ(readFile(notADir), "x");
}

// ---------------------------------------------------------------- rating prompt

struct Shown {
  bool alert = false;
  bool review = false;
};

// Runs one whole launch and reports what it showed. An alert is left unanswered, so a launch that
// prompts does not change the stored state by itself.
Shown launchOnce(const TempDir& d, const char* storefront, const char* platform = "desktop",
                 const char* version = "") {
  SessionOptions o = in(d, storefront);
  o.platform = platform;
  o.platformVersion = version;
  Launch l(o);
  Shown s;
  s.alert = !l.session.engine().alerts().empty();
  // Other requests may be opened in the same launch; one review prompt among them is enough.
  for (const auto& r : l.session.takeOpened()) s.review = s.review || r.kind == OpenRequest::ReviewPrompt;
  return s;
}

TEST(Rating, FilesOverLaunchesForEveryStore) {
  // With no file the first launch writes "1", the second "2", and the third prompts and leaves "2"
  // because nobody answers. The "other" store goes from "1" to "10" on its second launch and stays
  // silent.
  for (const char* store : {"google", "apple", "amazon", "nook", "samsung", "windows", "other"}) {
    SCOPED_TRACE(store);
    TempDir d;
    const bool other = std::string(store) == "other";
    EXPECT_FALSE(launchOnce(d, store).alert);
    EXPECT_EQ(readFile(d.path() + "/rating.data"), "1");
    EXPECT_FALSE(launchOnce(d, store).alert);
    EXPECT_EQ(readFile(d.path() + "/rating.data"), other ? "10" : "2");
    EXPECT_EQ(launchOnce(d, store).alert, !other);
    EXPECT_EQ(readFile(d.path() + "/rating.data"), other ? "10" : "2");
  }
}

TEST(Rating, TheThreeAnswersAndClosing) {
  struct Case {
    int answer;
    const char* after;
    const char* opened;  // the url the answer opens, "" for none
  };
  // Rating and refusing both end in "10", the state that asks no more. "Remind Me Later" restarts
  // the count at "0", and closing the dialog (answer 0) keeps "2", so the next launch asks again.
  const Case cases[] = {{1, "10", "market://details?id=com.wavelorn.puzzles"}, {2, "0", ""}, {3, "10", ""}, {0, "2", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    TempDir d;
    // Starting at "2" skips the two quiet launches and prompts at once.
    writeFile(d.path() + "/rating.data", "2");
    Launch l(in(d));
    ASSERT_EQ(l.session.engine().alerts().size(), 1u);
    const Alert& a = l.session.engine().alerts()[0];
    EXPECT_EQ(a.title, "Enjoying Wavelorn?");
    EXPECT_EQ(a.buttons, (std::vector<std::string>{"Rate This App", "Remind Me Later", "No, Thanks"}));
    // The title fades in beneath the dialog.
    EXPECT_EQ(l.session.app().stagewright().getNextScene(), "title");
    // Clears whatever was opened before the answer, so that the list below holds only what the
    // answer itself opened.
    l.session.takeOpened();
    l.session.alert(c.answer);
    EXPECT_EQ(readFile(d.path() + "/rating.data"), c.after);
    const auto opened = l.session.takeOpened();
    // Looks at the first character: an empty string means that the answer opens nothing.
    if (*c.opened) {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0].target, c.opened);
    } else {
      EXPECT_TRUE(opened.empty());
    }
  }
}

TEST(Rating, RemindMeLaterAsksAgainThreeLaunchesLater) {
  TempDir d;
  launchOnce(d, "google");
  launchOnce(d, "google");
  {
    // The third launch prompts, and answering 2 sets the count back to "0". Launches 4 and 5 bring
    // it up to "2" again without asking, so launch 6 is the next to prompt.
    Launch l(in(d));
    ASSERT_EQ(l.session.engine().alerts().size(), 1u);
    l.session.alert(2);
  }
  EXPECT_FALSE(launchOnce(d, "google").alert);  // 4
  EXPECT_FALSE(launchOnce(d, "google").alert);  // 5
  EXPECT_TRUE(launchOnce(d, "google").alert);   // 6
}

TEST(Rating, RatingTargetOfEveryStore) {
  struct Case {
    const char* store;
    OpenRequest::Kind kind;
    const char* target;
  };
  const Case cases[] = {
      {"google", OpenRequest::Url, "market://details?id=com.wavelorn.puzzles"},
      {"samsung", OpenRequest::Url, "samsungapps://ProductDetail/com.wavelorn.puzzles"},
      {"windows", OpenRequest::Url, "zune:reviewapp?appid=8f1c2a7e-4b5d-4c3e-9a61-2d7f0b9e5c14"},
      {"amazon", OpenRequest::Url, "http://www.amazon.com/gp/mas/dl/android?p=com.wavelorn.puzzles"},
      {"apple", OpenRequest::Url, "https://apps.apple.com/app/wavelorn/id1502847163"},
      {"nook", OpenRequest::StorePopup, "2940147612583"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    TempDir d;
    writeFile(d.path() + "/rating.data", "2");
    Launch l(in(d, c.store));
    l.session.takeOpened();
    ASSERT_TRUE(l.session.alert(1));
    const auto opened = l.session.takeOpened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].kind, c.kind);
    EXPECT_EQ(opened[0].target, c.target);
    // Only the Nook row opens a store popup instead of a url, so the popup mode is checked for
    // that kind alone.
    if (c.kind == OpenRequest::StorePopup) {
      EXPECT_EQ(opened[0].mode, StorePopupMode::Rating);
    }
  }
  TempDir d;
  Launch l(in(d, "other"));
  // The "other" store never shows the prompt, so the target is opened directly to show that it
  // leads nowhere.
  l.session.app().openRatingTarget();
  EXPECT_TRUE(l.session.takeOpened().empty());
}

TEST(Rating, ReviewPromptOnRecentIos) {
  struct Case {
    const char* platform;
    const char* version;
    bool review;
  };
  // The review prompt needs iOS and a version of at least 10.3. A version that gives no number
  // falls back to the ordinary alert. The Android row keeps the "apple" store, which shows that
  // the platform decides here.
  const Case cases[] = {{"ios", "10.3", true},   {"ios", "10.3.1", true}, {"ios", "12.4", true},
                        {"ios", "10.2", false},  {"ios", "9.3.5", false}, {"ios", "", false},
                        {"android", "10.3", false}, {"ios", "beta", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.version);
    TempDir d;
    writeFile(d.path() + "/rating.data", "2");
    const Shown s = launchOnce(d, "apple", c.platform, c.version);
    EXPECT_EQ(s.review, c.review);
    EXPECT_EQ(s.alert, !c.review);
    // The review prompt is recorded as "10" in the same launch, without waiting for an answer; the
    // plain alert keeps "2" until it gets one.
    EXPECT_EQ(readFile(d.path() + "/rating.data"), c.review ? "10" : "2");
  }
}

TEST(Rating, VersionNumbers) {
  struct Case {
    const char* text;
    double value;
  };
  // The values fit reading just the first four characters as a number: "10.3.1" becomes "10.3",
  // but "9.3.5" becomes "9.3.", which is no number and gives 0. "inf" and "nan" must give 0 too,
  // although strtod would accept them.
  const Case cases[] = {{"10.3.1", 10.3}, {"12.4", 12.4}, {"9.3.5", 0}, {"", 0},     {"11", 11},
                        {"7.1", 7.1},     {"abc", 0},     {"1.", 1},    {"inf", 0},  {"nan", 0},
                        {" 9.", 9},       {"10.35", 10.3}, {".5", 0.5}, {"--1", 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(versionNumber(c.text), c.value) << c.text;
}

TEST(Rating, UnexpectedStatesAreLeftAlone) {
  // Only the exact text of a known state counts, with no trimming or number parsing. An empty file
  // is left alone as well, unlike a missing one, which becomes "1".
  for (const char* content : {"3", "7", "11", "abc", "2\n", " 2", "", "01"}) {
    SCOPED_TRACE(content);
    TempDir d;
    writeFile(d.path() + "/rating.data", content);
    EXPECT_FALSE(launchOnce(d, "google").alert);
    // The second launch catches a lenient reading: "01" taken for 1 would become "2" in the first
    // launch and prompt in this one.
    EXPECT_FALSE(launchOnce(d, "google").alert);
    EXPECT_EQ(readFile(d.path() + "/rating.data"), content);
  }
}

TEST(Rating, AFileThatCannotBeWrittenNeverPrompts) {
  TempDir d;
  fs::create_directories(d.path() + "/rating.data/x");  // a directory where the file should be
  // Four launches go one past the third, where a working file would have prompted.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(launchOnce(d, "google").alert);
  EXPECT_TRUE(fs::is_directory(d.path() + "/rating.data"));
}

}  // namespace
}  // namespace wl
