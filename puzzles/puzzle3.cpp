// Puzzle 3: a mercat, a mermaid and an octopus, five pieces. Each figure is a stack of pictures
// that bob together while some of them sway about their centres.
#include "puzzles/registry.h"

namespace wl {

// Sets up puzzle 3 on the first call and returns that one static object each time. Five pieces
// give way to three figures, which are cut into eight stacked pictures so that their parts can
// turn separately. The finale gives all pictures of a figure the same vertical speed, and this
// must stay so or the stack would come apart. Bobbing repeats every 147 frames and swaying every
// 98, so the two line up again after 294.
const PuzzleDefinition& puzzle3() {
  using namespace object;
  using P = Property;
  static const PuzzleDefinition def = [] {
    PuzzleDefinition d;
    d.sceneName = "puzzle3";
    d.outlineImage = "puz3shadows.png";
    d.coverImage = "puz3cover.jpg";
    d.shrinkStep = 0.2;
    // Pieces 1, 2 and 3 together cover the mermaid, piece 4 the mercat and piece 5 the octopus.
    // The tray is a single column with rows 60 apart, from y 38 to 278.
    d.pieces = {
        {"3piece1.png", 99, 124, {42, 38}, 0.5, 0.5, {183, 66}, {183, 66}, true},
        {"3piece4.png", 122, 112, {42, 98}, 0.5, 0.5, {316, 66}, {316, 65}, true},
        {"3piece2.png", 137, 126, {42, 158}, 0.4, 0.4, {203, 145}, {203.5, 145}, true},
        {"3piece5.png", 170, 232, {42, 218}, 0.3, 0.3, {386, 191}, {386, 191}, true},
        {"3piece3.png", 87, 144, {42, 278}, 0.4, 0.4, {215, 245}, {214, 245}, true},
    };
    // Pictures of one figure share size and position, so they fit together without offsets of
    // their own; mercat B alone sits half a unit lower than its partner.
    d.figures = {
        {"mercat A", "3mercat1a.png", 127, 109, {321, 65}},
        {"mercat B", "3mercat1b.png", 127, 109, {321, 65.5}},
        {"mermaid A", "3mermaid1a.png", 138, 309, {205, 160.5}},
        {"mermaid B", "3mermaid1b.png", 138, 309, {205, 160.5}},
        {"octopus 1", "3octo1.png", 164, 229, {383, 192.5}},
        {"octopus 2", "3octo2.png", 164, 229, {383, 192.5}},
        {"octopus 3", "3octo3.png", 164, 229, {383, 192.5}},
        {"octopus 4", "3octo4.png", 164, 229, {383, 192.5}},
    };
    d.buildOrder = build::order(
        d.pieces, {kBackground, kOutline, kFrameOverlay, kBackButton, build::kPieces, kCover, "mercat A", "mercat B",
                   "mermaid A", "mermaid B", "octopus 2", "octopus 3", "octopus 4", "octopus 1", kStarBurst, kSplat});
    // Raising sets the final depth, so the order within a figure matters. Mermaid B goes up before
    // mermaid A, the reverse of the build order, which leaves the still picture in front of the
    // swaying one. Octopus 1 comes last of its four and lies in front.
    d.completionSteps = {
        completion::show(kCover),         completion::show("mercat A"),   completion::show("mercat B"),
        completion::show("mermaid A"),    completion::show("mermaid B"),  completion::show("octopus 1"),
        completion::show("octopus 2"),    completion::show("octopus 3"),  completion::show("octopus 4"),
        completion::raise(kCover),        completion::raise("mercat A"),  completion::raise("mercat B"),
        completion::raise("mermaid B"),   completion::raise("mermaid A"), completion::raise("octopus 2"),
        completion::raise("octopus 3"),   completion::raise("octopus 4"), completion::raise("octopus 1"),
        completion::raise(kFrameOverlay), completion::raise(kBackButton),
    };
    // Each figure bobs as a whole, down first; the upper pictures sway a little about their centres.
    d.finaleStep = {
        finale::raise(kFrameOverlay),
        finale::swing(75, 147,
                      {finale::move("mermaid A", P::Y, 0.15), finale::move("mermaid B", P::Y, 0.15),
                       finale::move("mercat A", P::Y, 0.3), finale::move("mercat B", P::Y, 0.3),
                       finale::move("octopus 1", P::Y, 0.16), finale::move("octopus 2", P::Y, 0.16),
                       finale::move("octopus 3", P::Y, 0.16), finale::move("octopus 4", P::Y, 0.16)}),
        finale::swing(50, 98,
                      {finale::move("mercat B", P::Rotation, 0.1), finale::move("mermaid B", P::Rotation, -0.1),
                       finale::move("octopus 2", P::Rotation, -0.1), finale::move("octopus 3", P::Rotation, 0.12),
                       finale::move("octopus 4", P::Rotation, -0.15), finale::move("octopus 1", P::Rotation, -0.05)}),
    };
    return d;
  }();
  return def;
}

}  // namespace wl
