// The draw order of every puzzle: as built, right after completion (which figures and placed
// pieces stand above the finished picture, and in what order), and at the end of each finale
// frame (the frame overlay and the back button on top, in the puzzle's order).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/puzzle/puzzle_visit.h"

namespace wl::testing {
namespace {

using Names = std::vector<std::string>;

// One puzzle's expected stacks at three moments: after building, right after the last snap, and
// after each finale frame. Labels are compared as text, so they must match the names in the
// puzzle's definition exactly.
struct OrderCase {
  const char* scene;
  // The complete list, compared as a whole; an object added to a puzzle has to be entered here at
  // its place.
  Names built;             // bottom to top
  // Starts just over the cover as it lies after completion, which may differ from its built place.
  // In puzzle 1 both emitters are built above the cover but are missing here, because the cover
  // has been raised past them.
  Names aboveCover;        // the named objects over the cover once complete, bottom to top
  // Can differ from the end of aboveCover. Puzzle 3 completes with the back button on top, and its
  // first finale frame puts the frame overlay there; in puzzle 5 the overlay lies under the cover
  // until that frame.
  Names finaleRaise;       // the topmost objects after every finale frame, top last
  // Left empty by all cases but puzzle 9, whose lobster 2 already has its place in the stack but
  // is not yet visible.
  Names stillHidden = {};  // figures that completion leaves hidden
};

// The number in a piece's image name is not always that of its puzzle: puzzle 7 uses 8piece,
// puzzle 8 uses 11piece, puzzle 9 uses 7piece, puzzle 10 uses 12piece, puzzle 11 uses 10piece and
// puzzle 12 uses 9piece.
const std::vector<OrderCase>& cases() {
  static const std::vector<OrderCase> all = {
      {"puzzle1",
       {"background", "outline", "frame overlay", "1piece1.png", "1piece2.png", "1piece3.png", "cover", "mermaid 1",
        "mermaid 2", "dolphin", "star-burst emitter", "splat emitter", "back button"},
       {"mermaid 1", "mermaid 2", "dolphin", "back button", "frame overlay"},
       {"frame overlay"}},
      {"puzzle2",
       {"background", "outline", "cover", "mermaid 1", "mermaid 2", "fish 2", "fish 1", "fish 3", "fish 4",
        "frame overlay", "2piece1.png", "2piece4.png", "2piece2.png", "2piece3.png", "star-burst emitter",
        "splat emitter", "sparkle", "back button"},
       {"fish 2", "fish 1", "fish 3", "fish 4", "mermaid 1", "mermaid 2", "back button", "frame overlay"},
       {"frame overlay"}},
      {"puzzle3",
       {"background",  "outline",     "frame overlay", "back button",        "3piece1.png",
        "3piece4.png", "3piece2.png", "3piece5.png",   "3piece3.png",        "cover",
        "mercat A",    "mercat B",    "mermaid A",     "mermaid B",          "octopus 2",
        "octopus 3",   "octopus 4",   "octopus 1",     "star-burst emitter", "splat emitter"},
       {"mercat A", "mercat B", "mermaid B", "mermaid A", "octopus 2", "octopus 3", "octopus 4", "octopus 1",
        "frame overlay", "back button"},
       {"frame overlay"}},
      {"puzzle4",
       {"background", "outline", "frame overlay", "back button", "4piece1.png", "4piece5.png", "4piece2.png",
        "4piece3.png", "4piece4.png", "cover", "sun", "sun rays", "body", "tail", "star-burst emitter",
        "splat emitter"},
       {"sun", "sun rays", "tail", "body", "frame overlay", "back button"},
       {"frame overlay"}},
      {"puzzle5",
       {"background", "outline", "frame overlay", "back button", "5piece1.png", "5piece3.png", "5piece2.png",
        "5piece4.png", "5piece5.png", "5piece6.png", "dolphin", "body", "tail", "cover", "star-burst emitter",
        "splat emitter"},
       {"dolphin", "tail", "body", "back button"},
       {"frame overlay"}},
      {"puzzle6",
       {"background",  "outline",     "frame overlay",      "back button",  "6piece1.png", "6piece5.png",
        "6piece3.png", "6piece4.png", "6piece2.png",        "6piece6.png",  "6piece7.png", "cover",
        "fish 2",      "fish 1",      "octopus 2",          "octopus 3",    "octopus 4",   "octopus 1",
        "tail",        "body",        "star-burst emitter", "splat emitter"},
       {"fish 2", "fish 1", "octopus 2", "octopus 3", "octopus 4", "octopus 1", "tail", "body", "back button"},
       {"frame overlay", "back button"}},
      {"puzzle7",
       {"background", "outline", "frame overlay", "back button", "8piece1.png", "8piece6.png", "8piece3.png",
        "8piece5.png", "8piece2.png", "8piece7.png", "8piece4.png", "cover", "mercat body", "mercat head", "tail",
        "body", "star-burst emitter", "splat emitter"},
       {"mercat body", "mercat head", "tail", "body", "back button"},
       {"frame overlay", "back button"}},
      {"puzzle8",
       {"background",      "outline",      "frame overlay", "back button",        "11piece5.png",
        "11piece2.png",    "11piece6.png", "11piece1.png",  "11piece8.png",       "11piece4.png",
        "11piece7.png",    "11piece3.png", "cover",         "crab body",          "crab left claw",
        "crab right claw", "tail",         "body",          "star-burst emitter", "splat emitter",
        "sparkle"},
       {"11piece5.png", "11piece6.png", "11piece7.png", "crab body", "crab left claw", "crab right claw",
        "11piece4.png", "tail", "body", "back button"},
       {"frame overlay", "back button"}},
      {"puzzle9",
       {"background",     "outline",
        "cover",          "frame overlay",
        "7piece1.png",    "7piece9.png",
        "7piece10.png",   "7piece6.png",
        "7piece5.png",    "7piece4.png",
        "7piece8.png",    "7piece2.png",
        "7piece3.png",    "7piece7.png",
        "tail",           "body",
        "jellyfish legs", "jellyfish head",
        "lobster 1",      "lobster 2",
        "back button",    "star-burst emitter",
        "splat emitter",  "sparkle A",
        "sparkle B"},
       {"sparkle B", "7piece9.png", "7piece8.png", "7piece7.png", "star-burst emitter", "7piece6.png", "jellyfish legs",
        "jellyfish head", "lobster 1", "lobster 2", "tail", "body", "back button"},
       {"back button", "frame overlay"},
       {"lobster 2"}},
      {"puzzle10",
       {"background",   "outline",      "frame overlay", "back button",        "12piece1.png",
        "12piece2.png", "12piece5.png", "12piece9.png",  "12piece4.png",       "12piece6.png",
        "12piece8.png", "12piece3.png", "12piece10.png", "12piece11.png",      "12piece7.png",
        "cover",        "tail",         "body",          "star-burst emitter", "splat emitter"},
       {"tail", "body", "12piece1.png", "12piece2.png", "12piece4.png", "12piece8.png", "12piece11.png",
        "12piece10.png", "frame overlay", "back button"},
       {"frame overlay", "back button"}},
      {"puzzle11",
       {"background",   "outline",       "frame overlay",      "back button",   "10piece6.png", "10piece9.png",
        "10piece8.png", "10piece10.png", "10piece11.png",      "10piece12.png", "10piece4.png", "10piece7.png",
        "10piece3.png", "10piece2.png",  "10piece1.png",       "10piece5.png",  "cover",        "turtle",
        "tail",         "body",          "star-burst emitter", "splat emitter"},
       {"10piece8.png", "10piece12.png", "10piece4.png", "10piece3.png", "10piece2.png", "10piece1.png", "tail", "body",
        "turtle", "10piece5.png", "frame overlay", "back button"},
       {"back button", "frame overlay"}},
      {"puzzle12",
       {"background",  "outline",      "frame overlay",      "back button",  "9piece1.png", "9piece6.png",
        "9piece7.png", "9piece2.png",  "9piece9.png",        "9piece5.png",  "9piece3.png", "9piece8.png",
        "9piece4.png", "9piece11.png", "9piece12.png",       "9piece10.png", "cover",       "fish",
        "tail",        "body",         "star-burst emitter", "splat emitter"},
       {"9piece1.png", "9piece10.png", "9piece2.png", "9piece3.png", "9piece4.png", "9piece5.png", "fish", "tail",
        "body", "frame overlay", "back button"},
       {"back button", "frame overlay"}},
  };
  // The list is a local static, built on the first call and kept to the end of the program, so the
  // returned reference stays valid.
  return all;
}

// The named objects of the scene (no bubbles, no particles) above its cover, bottom to top.
Names namedAboveCover(const PuzzleVisit& v) {
  const Names order = v.order();
  // Searches the order as it is now, because completion can move the cover.
  const auto cover = std::find(order.begin(), order.end(), object::kCover);
  Names out;
  // Without a cover the loop starts at the end and the result is empty; stepping one past a
  // missing cover would leave the vector.
  for (auto it = cover == order.end() ? order.end() : cover + 1; it != order.end(); ++it)
    if (std::find(v.def().buildOrder.begin(), v.def().buildOrder.end(), *it) != v.def().buildOrder.end())
      out.push_back(*it);
  // Only names from the build order get through, so bubbles, stars and splats, whose number
  // changes from frame to frame, cannot upset the comparison.
  return out;
}

// Keeps the pieces among the given names, in the order of those names and not of the definition.
// For puzzle 9 the names above the cover yield 7piece9, 7piece8, 7piece7 and 7piece6, bottom to
// top.
Names placedPieces(const PuzzleVisit& v, const Names& names) {
  Names out;
  for (const std::string& n : names)
    for (const PieceSpec& p : v.def().pieces)
      if (p.image == n) out.push_back(n);
  return out;
}

// Names the case by its puzzle in test reports.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.scene; }

// Holds no state; it only carries the parameter, and each case opens a visit of its own in the
// test body.
class DrawOrder : public ::testing::TestWithParam<OrderCase> {};

// Follows one visit through all three moments, so the steps cannot be swapped: the built order is
// gone once the pieces snap, and the completion order must be read before the first finale frame.
TEST_P(DrawOrder, AsBuiltAtCompletionAndInEveryFinaleFrame) {
  const OrderCase& c = GetParam();
  PuzzleVisit v(c.scene);
  EXPECT_EQ(v.order(), c.built);

  v.snapAll();
  EXPECT_EQ(namedAboveCover(v), c.aboveCover);
  for (const FinaleActor& f : v.def().figures) {
    // Being listed in aboveCover says nothing about visibility, so hidden figures are looked up
    // separately and must be invisible, not merely unchecked.
    const bool hidden = std::find(c.stillHidden.begin(), c.stillHidden.end(), f.name) != c.stillHidden.end();
    EXPECT_EQ(v.labelled(f.name)->visible, !hidden) << f.name << " right after completion";
  }
  // Only the pieces raised at completion can be seen over the finished picture.
  const Names shownPieces = placedPieces(v, c.aboveCover);

  for (int frame = 1; frame <= 60; ++frame) {
    v.session().frames(1);
    const Names order = v.order();
    // Guards the subtraction below: taking two from the end of a shorter vector would be
    // undefined.
    ASSERT_GE(order.size(), c.finaleRaise.size());
    ASSERT_EQ(Names(order.end() - static_cast<std::ptrdiff_t>(c.finaleRaise.size()), order.end()), c.finaleRaise)
        << "finale frame " << frame;
    // The finale may raise figures, buttons and the overlay, but no piece may cross the cover in
    // either direction, nor may the raised pieces change their order.
    ASSERT_EQ(placedPieces(v, namedAboveCover(v)), shownPieces) << "finale frame " << frame;
  }
  // Pieces under the finished picture are concealed by the draw order alone; their visible flag
  // stays set throughout.
  for (const PieceSpec& p : v.def().pieces) EXPECT_TRUE(v.session().findImage(p.image)->visible) << p.image;
}

// The scene name becomes the last part of the test name, so one puzzle can be run alone.
// GoogleTest wants these names unique and made of letters, digits and underscores, so each scene
// may appear in just one case.
INSTANTIATE_TEST_SUITE_P(Puzzles, DrawOrder, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<OrderCase>& i) { return std::string(i.param.scene); });

}  // namespace
}  // namespace wl::testing
