// What the title reads from and writes to the store "settings": after a tap, after the parents
// hold and after the removal gate, over launches; the strip kept between visits of one launch;
// and stored values the title never writes itself.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/title/title_visit.h"

namespace wl::testing {
namespace {

// Launches that share a folder share their stored settings, so a relaunch reads what the launch
// before it wrote.
SessionOptions inFolder(const std::string& dir) {
  SessionOptions o = storefront("google");
  o.dataDir = dir;
  return o;
}

// GoogleTest makes a new fixture object for every test, so each test starts from an empty folder
// of its own and cannot see the settings of another.
class TitleSettings : public ::testing::Test {
 protected:
  TitleSettings() {
    // mkdtemp replaces the X's in place, so it needs a writable buffer that ends in six of them.
    std::string t = (std::filesystem::temp_directory_path() / "wavelorn-title-XXXXXX").string();
    dir_ = mkdtemp(t.data());
  }
  ~TitleSettings() override {
    // With an error code, remove_all reports a failure instead of throwing, which inside a
    // destructor would end the whole test run.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string dir_;
};

// Grips thumbnail 1 at its starting place, so call it while the strip is at 100; the strip then
// ends at 100 + dx. Keep dx at 10 or more in size, or the release counts as a tap and opens puzzle
// 1.
void dragStripBy(TitleVisit& v, double dx) {
  v.press({100, 143});
  v.session().move(100 + dx, 143);
  v.session().release(100 + dx, 143);
}

TEST_F(TitleSettings, ATapStoresTheStripAndTheNextPanelIndexOverTwoLaunches) {
  TitleVisit v(inFolder(dir_));
  // The first title ever picks the panel's index at random and never again.
  EXPECT_EQ(v.storedBool("firsttime"), 0);
  const double picked = v.storedNumber("pickedad");
  ASSERT_GE(picked, 1);
  // The first pick stops at 6, so the index stored after the first tap is at most 7 and needs no
  // wrap.
  ASSERT_LE(picked, 6);

  dragStripBy(v, -450);
  ASSERT_EQ(v.strip(), -350);
  v.tap({v.thumb(3).x, 143});
  EXPECT_EQ(v.storedNumber("puzzleplace"), -350) << "saved at once";
  EXPECT_EQ(v.storedNumber("pickedad"), picked + 1);
  v.session().ms(100);
  EXPECT_EQ(v.requested(), "puzzle3");

  v.relaunch();
  EXPECT_EQ(v.strip(), 100) << "every launch starts the strip at its first thumbnail";
  // The tap and the new start-up each add one, and a result above 7 becomes 1. A pick of 5 gives 7
  // here, a pick of 6 would give 8 and so gives 1.
  EXPECT_EQ(v.storedNumber("pickedad"), picked + 2 > 7 ? 1 : picked + 2) << "start-up moved it on";
  EXPECT_EQ(v.storedBool("firsttime"), 0);
  v.tap({300, 143});
  EXPECT_EQ(v.storedNumber("pickedad"), 1) << "a later title's panel index is 7, and 8 becomes 1";
  EXPECT_EQ(v.storedNumber("puzzleplace"), 100);
}

TEST_F(TitleSettings, TheParentsHoldStoresTheStrip) {
  TitleVisit v(inFolder(dir_));
  const double picked = v.storedNumber("pickedad");
  dragStripBy(v, -37.5);
  v.press(kParentsButton);
  // The hold completes while the finger is still down; no release is needed.
  v.session().frames(101);
  EXPECT_EQ(v.requested(), "credits2");
  EXPECT_EQ(v.storedNumber("puzzleplace"), 62.5);
  EXPECT_EQ(v.storedNumber("pickedad"), picked) << "only a puzzle moves the panel index on";
  EXPECT_EQ(v.sounds(), (std::vector<std::string>{"play button.wav", "stopAll", "release button.wav"}));
  EXPECT_EQ(v.listening(), std::set<std::string>{});
  EXPECT_EQ(v.engine().focus(), nullptr);
}

TEST_F(TitleSettings, TheRemovedPanelStaysRemovedOverVisitsAndLaunches) {
  TitleVisit v(inFolder(dir_));
  v.press(kCancelButton);
  v.session().frames(101);
  v.session().release(kCancelButton.x, kCancelButton.y);
  EXPECT_EQ(v.storedBool("adsactive4"), 0);

  // Waits 1000 ms, longer than the 600 ms fade-in, so a panel that came back would be fully
  // visible. It then holds the picture's place for more frames than a hold needs and expects no
  // store page.
  auto expectNoPanel = [&v](const char* when) {
    v.session().ms(1000);
    for (const char* p : {"plainBanner", "panelBanner", "panelPicture", "cancelButton"})
      EXPECT_EQ(v.object(p).alpha, 0) << when << ": " << p;
    v.press(kPanelPicture);
    v.session().frames(120);
    v.session().release(kPanelPicture.x, kPanelPicture.y);
    EXPECT_EQ(v.opened(), std::vector<std::string>{}) << when;
  };

  // Out to a puzzle and back into a fresh title within the same launch.
  v.tap({300, 143});
  v.session().ms(1200);
  ASSERT_EQ(v.stagewright().getCurrScene(), "puzzle2");
  v.stagewright().changeScene("title", "crossfade");
  v.session().ms(1100);
  ASSERT_EQ(v.stagewright().getCurrScene(), "title");
  expectNoPanel("back from a puzzle");

  v.relaunch();
  EXPECT_EQ(v.storedBool("adsactive4"), 0);
  expectNoPanel("a new launch");
}

TEST_F(TitleSettings, TheStripIsWhereItWasLeftWhenTheChildComesBack) {
  TitleVisit v(inFolder(dir_));
  dragStripBy(v, -612.25);
  // The strip is at 100 - 612.25 = -512.25, which puts thumbnail 4 at 87.75, on screen. Unlike a
  // relaunch, a return within the same launch keeps this place.
  v.tap({v.thumb(4).x, 143});
  v.session().ms(1200);
  ASSERT_EQ(v.stagewright().getCurrScene(), "puzzle4");
  v.stagewright().changeScene("title", "crossfade");
  v.session().ms(1100);
  EXPECT_EQ(v.strip(), -512.25);
  EXPECT_EQ(v.thumb(12).x, -512.25 + 2200);
}

// Numbers beyond the ends are pulled to 100 or -1815. A value of the wrong type counts as absent
// and gives the default, so the number 0 does not switch the panel off.
TEST_F(TitleSettings, ValuesTheTitleNeverWritesStillGiveAUsableTitle) {
  struct Case {
    const char* what;
    const char* key;
    StoreValue value;
    double strip;  // where the strip starts
    bool panelShown;
  };
  const Case cases[] = {
      {"a strip far to the right", "puzzleplace", 5000.0, 100, true},
      {"a strip far to the left", "puzzleplace", -99999.0, -1815, true},
      {"a strip position that is text", "puzzleplace", std::string("left"), 100, true},
      {"a strip position that is a boolean", "puzzleplace", true, 100, true},
      {"a panel switch that is a number", "adsactive4", 0.0, 100, true},
      {"a panel switch that is text", "adsactive4", std::string("no"), 100, true},
      {"a first-time flag that is a number", "firsttime", 3.0, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TitleVisit v(storefront("google"), 0);
    // After start-up has written its settings and before the title reads them.
    v.session().app().settings().store(c.key, c.value);
    v.session().ms(kTitleLiveMs);
    ASSERT_EQ(v.stagewright().getCurrScene(), "title");
    EXPECT_EQ(v.strip(), c.strip);
    EXPECT_EQ(v.object("panelPicture").alpha, c.panelShown ? 1 : 0);
    // The strip can still be dragged both ways from there.
    const double start = v.strip();
    // Drags inwards from whichever end the strip is at. At -1815 thumbnail 12 stands at 385, and
    // 20 to the right gives -1795. 20 units are also too many for a tap.
    const double x = v.thumb(start >= 100 ? 1 : 12).x;
    const double dx = start >= 100 ? -20 : 20;
    v.press({x, 143});
    v.session().move(x + dx, 143);
    v.session().release(x + dx, 143);
    EXPECT_EQ(v.strip(), start + dx);
  }
}

}  // namespace
}  // namespace wl::testing
