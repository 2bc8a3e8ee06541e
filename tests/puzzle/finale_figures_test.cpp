// Where each puzzle's finale has taken its figures, pieces and sparkles after a given number of
// finale frames, and the first frame at which something happens, against the numbers each
// puzzle is designed to reach: swims, bobs, sways and their creep, spins, clamps, bounded
// drifts, flip-books and turns about anchors other than the centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "tests/puzzle/puzzle_visit.h"

namespace wl::testing {
namespace {

// Runs each puzzle's finale frame by frame and compares what its objects show with a table of
// expected numbers. `cases` holds one entry per scene, with values due after a given frame and
// values whose first appearance is timed. The test body completes the puzzle, resolves every named
// object once, then steps one frame at a time and reads the objects through `measure`. Frames
// count from 1 after completion, so any frame run between completing the puzzle and the loop would
// shift every expectation in the table.
enum class What { X, Y, Rotation, Visible, CentreX, CentreY };

const char* whatName(What w) {
  switch (w) {
    case What::X:
      return "x";
    case What::Y:
      return "y";
    case What::Rotation:
      return "rotation";
    case What::Visible:
      return "visible";
    case What::CentreX:
      return "picture centre x";
    case What::CentreY:
      return "picture centre y";
  }
  // Reached only by a value outside the enumerators; without it such a value would run off the end
  // of a non-void function.
  return "?";
}

// Turns every kind of reading into a double, so that positions, angles and visibility share one
// table column and one comparison. X and Y are the object's own reference point, which stays put
// when the object turns about it. The centre readings do move with a turn, so they catch a picture
// that has the right angle but the wrong anchor.
double measure(const DisplayObject& o, What w) {
  switch (w) {
    case What::X:
      return o.x;
    case What::Y:
      return o.y;
    case What::Rotation:
      return o.rotation;
    // Visibility becomes exactly 1 or 0, so the default tolerance still tells shown from hidden.
    case What::Visible:
      return o.visible ? 1 : 0;
    case What::CentreX:
    case What::CentreY: {
      // The middle of the picture as drawn: it shows about which point the object turned.
      const Point c = o.worldTransform().apply({o.width / 2, o.height / 2});
      // Both centre cases share the transform above and differ only in the coordinate they hand
      // back.
      return w == What::CentreX ? c.x : c.y;
    }
  }
  return 0;
}

// One reading, taken once, straight after the given frame has run. The default tolerance absorbs
// the rounding of many small additions, such as 0.65 added 542 times. Rows whose value is written
// to five decimals, like the claw centres in puzzle8, must pass a wider one, because the written
// figure is itself rounded.
struct Checkpoint {
  int frame;  // finale frames run
  const char* object;
  What what;
  double value;
  double tolerance = 1e-6;
};

// The first finale frame on which `what` comes within 1e-6 of `value`.
struct FirstTime {
  const char* object;
  What what;
  double value;
  int frame;
};

// The scene name serves three purposes: it selects the puzzle to open, labels the case in reports
// and forms the suffix of the test name. Either list may be empty. Rows can stand in any order,
// since the test scans them all on every frame.
struct FinaleCase {
  const char* scene;
  std::vector<Checkpoint> checks;
  std::vector<FirstTime> firsts;
};

// Expected values are start plus steps. A bob with 74 steps one way and 72 back gains two steps
// per 147 frames, so 0.15 up per frame takes mermaid 1 in puzzle1 from 84 to 83.7. A sway of 49
// and 48 steps gains one per 98 frames. Rotations are not wrapped: 240 frames at 1.5 read 360, not
// 0.
const std::vector<FinaleCase>& cases() {
  using W = What;
  // Clamped tails need a trace. In puzzle4 the tail has made nine periods and 48 steps by frame
  // 930, which is 57 * -0.13 = -7.41. Frame 931 would give -7.54 and is held at -7.5. The 48 steps
  // back then end at -1.26 on frame 979. In puzzle5 the clamp lifts the tail from 0.13 to 7.5 on
  // frame 1, so only 48 of the first 49 steps show: 7.5 + 6.24 = 13.74.
  static const std::vector<FinaleCase> all = {
      {"puzzle1",
       {{700, "dolphin", W::X, 593}, {542, "mermaid 1", W::X, 268 + 0.65 * 542}, {147, "mermaid 1", W::Y, 84 - 0.3}},
       {}},
      {"puzzle2", {{160, "fish 4", W::X, 274 - 0.3 * 160}, {147, "sparkle", W::Y, 115 + 0.24}}, {}},
      {"puzzle3",
       {
           // Bobbing, down first: 74 frames down, 72 up, so two steps lower per period.
           {74, "mercat A", W::Y, 65 + 74 * 0.3},
           {74, "mermaid A", W::Y, 160.5 + 74 * 0.15},
           {147, "mercat A", W::Y, 65.6},
           {147, "mercat B", W::Y, 66.1},
           {147, "mermaid A", W::Y, 160.8},
           {147, "octopus 1", W::Y, 192.82},
           {147, "octopus 1", W::X, 383},
           // Swaying creeps by one step per 98 frames; pictures A never turn.
           {49, "mercat B", W::Rotation, 4.9},
           {98, "mercat B", W::Rotation, 0.1},
           {98, "mermaid B", W::Rotation, -0.1},
           {98, "octopus 2", W::Rotation, -0.1},
           {98, "octopus 3", W::Rotation, 0.12},
           {98, "octopus 4", W::Rotation, -0.15},
           {98, "octopus 1", W::Rotation, -0.05},
           {98, "mercat A", W::Rotation, 0},
           {98, "mermaid A", W::Rotation, 0},
       },
       {}},
      {"puzzle4",
       {
           {1, "sun rays", W::Rotation, 1.5},
           {240, "sun rays", W::Rotation, 360},
           {240, "sun rays", W::X, 403.5},
           {240, "sun rays", W::Y, 44.5},
           {300, "sun", W::X, 406},
           {300, "body", W::Y, 129.5},
           {1, "tail", W::Rotation, -0.13},
           {930, "tail", W::Rotation, -7.41},
           {931, "tail", W::Rotation, -7.5},
           {979, "tail", W::Rotation, -1.26},
           {1029, "tail", W::Rotation, -7.5},
           {1077, "tail", W::Rotation, -1.26},
           {1077, "tail", W::X, 288},
           {1077, "tail", W::Y, 196},
       },
       {{"tail", W::Rotation, -7.5, 931}}},
      {"puzzle5",
       {
           {1, "tail", W::Rotation, 7.5},
           {1, "tail", W::X, 218.1},
           {1, "tail", W::Y, 187.8},
           {1, "dolphin", W::Rotation, -0.7},
           {49, "tail", W::Rotation, 13.74},
           {97, "tail", W::Rotation, 7.5},
           {99, "tail", W::Rotation, 7.63},
           {147, "tail", W::Rotation, 13.87},
           {300, "body", W::X, 248},
           {300, "body", W::Y, 128},
           {514, "dolphin", W::Rotation, -359.8},
           {514, "dolphin", W::X, 399 + 0.2 * 514},
       },
       {{"tail", W::Rotation, 13.74, 49}}},
      {"puzzle6",
       {
           {1, "body", W::Y, 165.84},
           {1, "tail", W::Y, 165.84},
           {1, "octopus 2", W::Y, 149.84},
           {1, "octopus 4", W::Y, 149.84},
           {1, "fish 2", W::Y, 274.9},
           {1, "fish 2", W::X, 399.1},
           {1, "fish 1", W::X, 139.15},
           {1, "fish 1", W::Y, 229.15},
           {1, "fish 1", W::Rotation, 0.1},
           {1, "tail", W::Rotation, -0.1},
           {49, "octopus 2", W::Rotation, 0},
           {49, "octopus 3", W::Rotation, 49 * 0.12},
           {147, "fish 2", W::Y, 274.8},
           // The body's lower edge, 154.5 below its centre, has left the top of the picture.
           {2010, "body", W::Y, 166 - 0.16 * 2010},
       },
       {}},
      {"puzzle7",
       {
           {74, "body", W::Y, 160.7},
           {147, "body", W::Y, 157.1},
           {147, "tail", W::Y, 157.1},
           {147, "mercat body", W::Y, 105.2},
           {147, "mercat head", W::Y, 105.2},
           {98, "mercat head", W::Rotation, 0.1},
           {98, "tail", W::Rotation, -0.1},
           {98, "body", W::Rotation, 0},
           {300, "body", W::X, 301},
       },
       {}},
      {"puzzle8",
       {
           // The claws turn about their anchors, which only bob.
           {1, "crab left claw", W::X, 395},
           {1, "crab left claw", W::Y, 203.02},
           {1, "crab left claw", W::Rotation, 0.2},
           {1, "crab left claw", W::CentreX, 405.04687, 1e-4},
           {1, "crab left claw", W::CentreY, 191.04300, 1e-4},
           {1, "crab right claw", W::X, 450},
           {1, "crab right claw", W::Y, 177.02},
           {1, "crab right claw", W::Rotation, 0.4},
           {1, "crab right claw", W::CentreX, 440.00424, 1e-4},
           {1, "crab right claw", W::CentreY, 176.95022, 1e-4},
           {1, "sparkle", W::X, 320.5},
           {1, "sparkle", W::Y, 284},
           {1, "11piece5.png", W::Rotation, 0.7},
           {1, "body", W::X, 203.8},
           {1, "tail", W::X, 260.8},
           {1, "11piece4.png", W::X, 340.85},
           {49, "crab left claw", W::Rotation, 9.8},
           {49, "crab right claw", W::Rotation, 19.6},
           // Equal halves: after 99 frames nothing has turned.
           {99, "crab left claw", W::Rotation, 0},
           {99, "crab right claw", W::Rotation, 0},
           {99, "tail", W::Rotation, 0},
           {99, "body", W::Rotation, 0},
           {99, "11piece4.png", W::Rotation, 0},
           {147, "crab body", W::Y, 201.54},
           {514, "11piece5.png", W::Rotation, 359.8},
           {514, "11piece6.png", W::X, 209},
           {514, "11piece7.png", W::Y, 281},
       },
       {}},
      {"puzzle9",
       {
           {1, "sparkle A", W::X, 321.5},
           {1, "sparkle A", W::Y, 284},
           {1, "sparkle B", W::X, 398},
           {1, "sparkle B", W::Y, 204},
           {1, "lobster 1", W::X, 170.9},
           {1, "lobster 1", W::Visible, 1},
           {1, "lobster 2", W::Visible, 0},
           {1, "7piece6.png", W::Rotation, 0.4},
           {1, "body", W::Y, 132.05},
           {49, "lobster 2", W::Visible, 0},
           {49, "7piece6.png", W::Rotation, 19.6},
           {50, "lobster 2", W::Visible, 1},
           {50, "lobster 1", W::Visible, 0},
           {98, "lobster 2", W::Visible, 1},
           {98, "lobster 1", W::Visible, 0},
           {99, "lobster 1", W::Visible, 1},
           {99, "lobster 2", W::Visible, 0},
           {147, "body", W::Y, 132.1},
           {147, "jellyfish head", W::Y, 81.14},
           {300, "lobster 1", W::X, 141},
           {300, "lobster 2", W::X, 141},
       },
       {{"lobster 2", W::Visible, 1, 50}}},
      {"puzzle10",
       {
           {360, "12piece2.png", W::Rotation, 360},
           {49, "body", W::Rotation, 0},
           {147, "body", W::Y, 162.1},
           {147, "12piece10.png", W::Y, 158.9},
           {988, "12piece11.png", W::X, 699.9},
           {989, "12piece11.png", W::X, 700.2},
           {1100, "12piece11.png", W::X, 700.2},
           {1100, "12piece11.png", W::Rotation, 330},
       },
       {{"12piece11.png", W::X, 700.2, 989}}},
      {"puzzle11",
       {
           {300, "turtle", W::X, 274},
           {300, "turtle", W::Y, 240},
           {300, "10piece12.png", W::X, 407},
           {300, "10piece12.png", W::Y, 260},
           {300, "10piece8.png", W::X, 213},
           {300, "10piece8.png", W::Y, 308},
           {300, "10piece3.png", W::X, 300.5},
           // The tail's pivot only bobs with the body: ten steps of 0.03 down after 300 frames.
           {300, "tail", W::X, 360},
           {300, "tail", W::Y, 174.3},
           {300, "body", W::Y, 114.3},
           {514, "10piece2.png", W::Rotation, -359.8},
       },
       {}},
      {"puzzle12",
       {
           {300, "body", W::X, 270.5},
           {300, "body", W::Y, 98},
           {300, "tail", W::X, 270.5},
           {300, "tail", W::Y, 98},
           {300, "9piece5.png", W::X, 142},
           {300, "9piece5.png", W::Y, 110},
           {300, "fish", W::X, 364},
           {300, "fish", W::Y, 50},
           {300, "9piece4.png", W::X, 289},
           {300, "9piece4.png", W::Y, 346},
           {720, "9piece1.png", W::Rotation, 360},
           {720, "9piece10.png", W::Rotation, -360},
       },
       {}},
  };
  // The table is a function-local static, so it is built on the first call and the returned
  // reference stays valid for the rest of the run.
  return all;
}

// Names the case by its puzzle in test reports.
void PrintTo(const FinaleCase& c, std::ostream* os) { *os << c.scene; }

// The fixture has no state of its own; each case opens its own `PuzzleVisit`, so no finale carries
// over into another.
class FinaleFigures : public ::testing::TestWithParam<FinaleCase> {};

// The cover check comes before any stepping: if the puzzle were not complete, every later mismatch
// would be a consequence of that and not a wrong figure.
TEST_P(FinaleFigures, ReachWhereThePuzzleSaysOnTheFrameItSays) {
  const FinaleCase& c = GetParam();
  PuzzleVisit v(c.scene);
  v.snapAll();
  ASSERT_TRUE(v.labelled(object::kCover)->visible) << "the puzzle is complete";

  std::map<std::string, DisplayObject*> objects;
  // The run is only as long as the latest frame named in either list, for example 2010 frames for
  // puzzle6 because of its body row.
  int last = 0;
  for (const auto& k : c.checks) last = std::max(last, k.frame);
  for (const auto& f : c.firsts) last = std::max(last, f.frame);
  // Looks each label up once and remembers the answer, null included. `try_emplace` reports
  // whether the name is new, so an object named in a dozen rows costs one search. The pointers are
  // kept for the whole run, so the objects must outlive the finale.
  auto find = [&](const char* name) {
    auto [it, fresh] = objects.try_emplace(name, nullptr);
    if (fresh) it->second = v.labelled(name);
    return it->second;
  };
  // These two loops also fill the map. After them each name in the tables has a non-null entry,
  // which is what lets the frame loop dereference `objects[...]` without a check.
  for (const auto& k : c.checks) ASSERT_NE(find(k.object), nullptr) << k.object;
  for (const auto& f : c.firsts) ASSERT_NE(find(f.object), nullptr) << f.object;

  // Zero means not seen yet. Frames start at 1, so zero can't be mistaken for a real frame, and a
  // value that is never reached fails the final comparison as 0.
  std::vector<int> firstSeen(c.firsts.size(), 0);
  for (int frame = 1; frame <= last; ++frame) {
    // Exactly one frame per pass. Larger strides would skip checkpoints and blur the first-time
    // readings.
    v.session().frames(1);
    for (std::size_t i = 0; i < c.firsts.size(); ++i) {
      const FirstTime& f = c.firsts[i];
      // Only the first hit is recorded. The tail in puzzle4 is at -7.5 on frame 931 and again on
      // 1029, and the second must not overwrite the first.
      if (!firstSeen[i] && std::abs(measure(*objects[f.object], f.what) - f.value) <= 1e-6) firstSeen[i] = frame;
    }
    // Several rows may name the same frame, so the scan goes on after a match. `EXPECT_NEAR` lets
    // the remaining rows report too, instead of ending the case at the first wrong figure.
    for (const auto& k : c.checks) {
      if (k.frame != frame) continue;
      EXPECT_NEAR(measure(*objects[k.object], k.what), k.value, k.tolerance)
          << k.object << " " << whatName(k.what) << " after " << frame << " finale frames";
    }
  }
  // Compared after the run, so a value that arrives too early fails just as one that arrives late
  // or not at all.
  for (std::size_t i = 0; i < c.firsts.size(); ++i)
    EXPECT_EQ(firstSeen[i], c.firsts[i].frame)
        << c.firsts[i].object << " " << whatName(c.firsts[i].what) << " first reaches " << c.firsts[i].value;
}

// The scene name becomes the test name suffix, so it must be unique in the table and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Puzzles, FinaleFigures, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<FinaleCase>& i) { return std::string(i.param.scene); });

}  // namespace
}  // namespace wl::testing
