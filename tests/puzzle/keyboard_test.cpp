// The puzzles in keyboard play: a piece picked up by a key is carried over the places of the
// pieces still missing and put down by the next key, snapping in its own place and going home
// from any other; the back key while carrying sends it home; placed pieces leave the order; all
// twelve puzzles can be finished by keys alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/puzzle/puzzle_visit.h"
#include "tests/support/keys.h"

namespace wl::testing {
namespace {

struct KeyPuzzle : PuzzleVisit {
  explicit KeyPuzzle(const std::string& scene) : PuzzleVisit(scene, keyboardPlay()) {}
  std::string focused() { return focusedLabel(engine()); }
  void tap(const std::string& key) { tapKey(session(), key); }
  // The slot (1-based) of the piece whose picture is `file`; 0 for none.
  std::size_t slotOf(const std::string& file) const {
    for (std::size_t k = 1; k <= def().pieces.size(); ++k)
      if (def().pieces[k - 1].image == file) return k;
    return 0;
  }
  // Tabs until the focus is on `label`; false when it never comes.
  bool tabTo(const std::string& label) {
    for (int i = 0; i < 40 && focused() != label; ++i) tap("tab");
    return focused() == label;
  }
};

TEST(PuzzleKeyboard, EveryPuzzleCanBeFinishedByKeysAlone) {
  for (const PuzzleDefinition* d : allPuzzles()) {
    const std::string& scene = d->sceneName;
    SCOPED_TRACE(scene);
    KeyPuzzle v(scene);
    const std::size_t count = v.def().pieces.size();
    for (std::size_t placed = 0; placed < count; ++placed) {
      v.tap("tab");
      const auto f = v.engine().keyboardFocus();
      ASSERT_TRUE(f);
      const std::size_t k = v.slotOf(f->label);
      ASSERT_NE(k, 0u) << "the focus starts on a piece still in the tray: " << f->label;
      v.tap("space");
      EXPECT_EQ(v.plays(), std::vector<std::string>{"boing2.wav"});
      ASSERT_EQ(v.engine().keyboardFocus()->image, f->image) << "the piece focused is the piece carried";
      ASSERT_TRUE(v.tabTo("place" + std::to_string(k)));
      const Point centre = v.def().pieces[k - 1].windowCentre;
      EXPECT_NEAR(v.piece(k)->x, centre.x, 1e-9) << "the carried piece hovers over the focused place";
      EXPECT_NEAR(v.piece(k)->y, centre.y, 1e-9);
      v.tap("return");
      auto sounds = v.plays();
      ASSERT_FALSE(sounds.empty());
      EXPECT_EQ(sounds[0], "chime.wav");
      if (placed + 1 == count) {
        EXPECT_EQ(sounds.back(), "applause.wav");
      }
      v.session().frames(6);
    }
    // The finished puzzle: the bubbles on the screen, then the back button.
    v.session().ms(3000);
    v.tap("tab");
    EXPECT_TRUE(v.focused() == "bubble" || v.focused() == "back button") << v.focused();
    EXPECT_TRUE(v.tabTo("back button"));
    v.tap("space");
    v.session().ms(200);
    EXPECT_EQ(v.session().app().stagewright().getNextScene(), "title");
  }
}

TEST(PuzzleKeyboard, AnyOtherPlaceOrTheBackKeySendsThePieceHome) {
  for (const char* how : {"other place", "back key"}) {
    SCOPED_TRACE(how);
    KeyPuzzle v("puzzle1");
    v.tap("tab");
    const std::size_t k = v.slotOf(v.focused());
    ASSERT_EQ(k, 1u);
    const Point home = v.def().pieces[0].traySlot;
    v.tap("space");
    if (std::string(how) == "other place") {
      ASSERT_TRUE(v.tabTo("place2"));
      v.tap("space");
    } else {
      v.tap("tab");
      v.session().key("back", true);
      v.session().key("back", false);
    }
    EXPECT_EQ(v.plays(), (std::vector<std::string>{"boing2.wav", "return1.wav"}));
    EXPECT_FALSE(v.session().app().globals().switchscene) << "the back key only put the piece down";
    v.session().ms(3000);
    EXPECT_NEAR(v.piece(1)->x, home.x, 1);
    EXPECT_NEAR(v.piece(1)->y, home.y, 1);
    EXPECT_EQ(v.session().currentScene(), "puzzle1");
    // Not carrying any more: the back key goes back again.
    v.session().key("back", true);
    EXPECT_TRUE(v.session().app().globals().switchscene);
  }
}

TEST(PuzzleKeyboard, PlacedPiecesLeaveTheOrder) {
  KeyPuzzle v("puzzle1");
  v.drag(2, v.def().pieces[1].windowCentre.x, v.def().pieces[1].windowCentre.y);
  std::vector<std::string> order;
  for (int i = 0; i < 3; ++i) {
    v.tap("tab");
    order.push_back(v.focused());
  }
  EXPECT_EQ(order, (std::vector<std::string>{v.def().pieces[0].image, v.def().pieces[2].image, "back button"}));
  // And the places while carrying are those still missing.
  v.tap("tab");
  v.tap("space");
  std::vector<std::string> places{v.focused()};
  for (int i = 0; i < 2; ++i) {
    v.tap("tab");
    places.push_back(v.focused());
  }
  EXPECT_EQ(places, (std::vector<std::string>{"place1", "place3", "place1"}));
}

}  // namespace
}  // namespace wl::testing
