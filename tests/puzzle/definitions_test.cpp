// Every puzzle definition is whole: its names resolve, its draw order covers each object once,
// and the scene built from it stands in that order with its pieces in the tray.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "puzzles/registry.h"
#include "scenes/scene_factories.h"
#include "tests/puzzle/puzzle_visit.h"

namespace wl::testing {
namespace {

// The scene name the puzzle after the last one would have.
std::string nextPuzzleName() { return "puzzle" + std::to_string(allPuzzles().size() + 1); }

// The names a scene built from `d` gives its objects.
std::set<std::string> objectNames(const PuzzleDefinition& d) {
  // The seven objects common to all puzzles. Being a set, it swallows a repeated name, and the
  // size check in the first test relies on that to reveal duplicates.
  std::set<std::string> names = {object::kBackground, object::kOutline,   object::kFrameOverlay, object::kBackButton,
                                 object::kCover,      object::kStarBurst, object::kSplat};
  for (const auto& p : d.pieces) names.insert(p.image);
  for (const auto& f : d.figures) names.insert(f.name);
  for (const auto& e : d.extraEffects) names.insert(e.name);
  return names;
}

TEST(Definitions, NamesResolveAndTheDrawOrderCoversEveryObjectOnce) {
  ASSERT_FALSE(allPuzzles().empty());
  for (const PuzzleDefinition* d : allPuzzles()) {
    SCOPED_TRACE(d->sceneName);
    EXPECT_EQ(findPuzzle(d->sceneName), d);
    const auto names = objectNames(*d);
    // Puzzle 1 gives 7 + 3 pieces + 3 figures = 13; a piece and a figure sharing a name would give
    // 12.
    EXPECT_EQ(names.size(), 7 + d->pieces.size() + d->figures.size() + d->extraEffects.size())
        << "no two objects share a name";
    std::map<std::string, int> seen;
    for (const auto& n : d->buildOrder) ++seen[n];
    // Looking up a name the draw order lacks creates a count of 0, so a missing object fails here
    // just as a repeated one does.
    for (const auto& n : names) EXPECT_EQ(seen[n], 1) << n;
    // Once each name is known to occur exactly once, equal sizes also rule out entries in the draw
    // order that belong to no object.
    EXPECT_EQ(d->buildOrder.size(), names.size());
    for (const auto& s : d->completionSteps) EXPECT_TRUE(names.count(s.target)) << s.target;
    // A counter item needs no target of its own, but the targets inside both phases are checked
    // for items of any kind.
    for (const auto& item : d->finaleStep) {
      if (item.kind != FinaleItem::Kind::Counter) {
        EXPECT_TRUE(names.count(item.target)) << item.target;
      }
      for (const auto* phase : {&item.firstPhase, &item.secondPhase})
        for (const auto& p : *phase) EXPECT_TRUE(names.count(p.target)) << p.target;
    }
    EXPECT_GE(d->pieces.size(), 3u);
    EXPECT_LE(d->pieces.size(), 12u);
    for (const auto& p : d->pieces) {
      // Tests drop pieces on the window centre, while a piece's snap point may differ from it by
      // up to one unit along each axis.
      EXPECT_LE(std::abs(p.snapPoint.x - p.windowCentre.x), 1) << p.image;
      EXPECT_LE(std::abs(p.snapPoint.y - p.windowCentre.y), 1) << p.image;
    }
  }
  // With twelve puzzles this asks for puzzle13, so the check moves along when a puzzle is added.
  EXPECT_EQ(findPuzzle(nextPuzzleName()), nullptr);
  EXPECT_EQ(findPuzzle("title"), nullptr);
}

TEST(Definitions, EachPuzzleIsBuiltInItsOwnDrawOrder) {
  for (const PuzzleDefinition* d : allPuzzles()) {
    PuzzleVisit v(d->sceneName);
    SCOPED_TRACE(d->sceneName);
    // Must be read before any piece is moved, since completion and the finale raise objects and
    // change the order.
    EXPECT_EQ(v.order(), d->buildOrder);
    for (const PieceSpec& s : d->pieces) {
      Image* p = v.session().findImage(s.image);
      ASSERT_NE(p, nullptr) << s.image;
      EXPECT_EQ(p->width, s.width);
      EXPECT_EQ(p->height, s.height);
      EXPECT_EQ(p->x, s.traySlot.x);
      EXPECT_EQ(p->y, s.traySlot.y);
      EXPECT_TRUE(p->hasTouchListener());
    }
    for (const FinaleActor& f : d->figures) {
      DisplayObject* o = v.labelled(f.name);
      ASSERT_NE(o, nullptr) << f.name;
      // Some figures are in view from the start, such as fish 4 of puzzle 2; the others wait for
      // completion.
      EXPECT_EQ(o->visible, f.shownAtStart) << f.name;
      EXPECT_EQ(o->anchorX, f.anchor.x) << f.name;
      EXPECT_FALSE(o->hasTouchListener()) << f.name;
    }
    const DisplayObject* back = v.labelled(object::kBackground);
    const Bounds b = back->contentBounds();
    EXPECT_EQ(b.xMin, 94);
    EXPECT_EQ(b.yMin, 0);
    const Bounds frame = v.labelled(object::kFrameOverlay)->contentBounds();
    EXPECT_EQ(frame.xMin, -106.5);
    EXPECT_EQ(frame.yMin, -20);
    EXPECT_FALSE(v.labelled(object::kCover)->visible);
    auto loaded = v.engine().loadedSounds();
    // Sorting makes the comparison independent of the order of loading, while an extra, missing or
    // repeated sound still fails.
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, (std::vector<std::string>{"applause.wav", "boing2.wav", "button.wav", "chime.wav", "pop.wav",
                                                "return1.wav"}));
  }
}

TEST(Definitions, OnlyPuzzleNamesMakeAPuzzleModule) {
  ReplaySession s;
  EXPECT_NE(makePuzzleModule(s.app(), "puzzle1"), nullptr);
  EXPECT_EQ(makePuzzleModule(s.app(), nextPuzzleName()), nullptr);
  EXPECT_EQ(makePuzzleModule(s.app(), ""), nullptr);
}

}  // namespace
}  // namespace wl::testing
