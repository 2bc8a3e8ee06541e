// Puzzle 6: a mermaid, an octopus and two fish, seven pieces in a two-column tray. The mermaid
// and the octopus rise out of the picture together while their layers sway.
#include "puzzles/registry.h"

namespace wl {

// The lambda fills the table on the first call and the static keeps it, so later calls return the
// same object and allPuzzles() can hold its address. Steps find their targets by name, so a
// renamed figure must change in the build order, the completion steps and the finale too.
const PuzzleDefinition& puzzle6() {
  using namespace object;
  using P = Property;
  static const PuzzleDefinition def = [] {
    PuzzleDefinition d;
    d.sceneName = "puzzle6";
    d.outlineImage = "6puzholes.png";
    d.coverImage = "6cover.jpg";
    d.shrinkStep = 0.1;
    // Row order is slot order and so completion-flag order, whatever the picture's number: the
    // second flag belongs to 6piece5.png. Its 80 × 80 window is centred on (312, 154) and spans
    // 272 to 352 across and 114 to 194 down, while the piece itself lands on (312.5, 153.5).
    d.pieces = {
        {"6piece1.png", 103, 111, {22, 38}, 0.4, 0.4, {209, 70}, {209, 70}, false},
        {"6piece5.png", 95, 82, {66, 38}, 0.5, 0.5, {312, 154}, {312.5, 153.5}, false},
        {"6piece3.png", 65, 138, {22, 118}, 0.5, 0.5, {236, 246}, {236, 246}, false},
        {"6piece4.png", 91, 111, {62, 118}, 0.5, 0.5, {353, 80}, {353.5, 80}, false},
        {"6piece2.png", 129, 119, {26, 200}, 0.4, 0.4, {222, 148}, {222.5, 148}, true},
        {"6piece6.png", 90, 152, {64, 198}, 0.4, 0.4, {369, 188}, {369, 187}, true},
        {"6piece7.png", 84, 119, {22, 278}, 0.5, 0.5, {411, 119}, {411.5, 119}, true},
    };
    // Layers of one figure share a size and a position so that their pictures line up, and the
    // finale must move them upwards at one rate to keep them together.
    d.figures = {
        {"body", "6merbod1.png", 212, 309, {228.5, 166}},  {"tail", "6mertail.png", 212, 309, {228.5, 166}},
        {"octopus 1", "6octo1.png", 239, 275, {351, 150}}, {"octopus 2", "6octo2.png", 239, 275, {351, 150}},
        {"octopus 3", "6octo3.png", 239, 275, {351, 150}}, {"octopus 4", "6octo4.png", 239, 275, {351, 150}},
        {"fish 2", "6fish2.png", 120, 72, {399, 275}},     {"fish 1", "6fish1.png", 73, 74, {139, 229}},
    };
    // The kPieces entry expands to the seven picture names, so these 16 entries yield 22 names.
    d.buildOrder = build::order(
        d.pieces, {kBackground, kOutline, kFrameOverlay, kBackButton, build::kPieces, kCover, "fish 2", "fish 1",
                   "octopus 2", "octopus 3", "octopus 4", "octopus 1", "tail", "body", kStarBurst, kSplat});
    // The order of the raises, not of the shows, settles the stacking: each raise goes above those
    // before it, so the body ends over the tail and the back button on top.
    d.completionSteps = {
        completion::show(kCover),         completion::show("body"),       completion::show("tail"),
        completion::show("octopus 2"),    completion::show("octopus 3"),  completion::show("octopus 4"),
        completion::show("octopus 1"),    completion::show("fish 1"),     completion::show("fish 2"),
        completion::raise(kFrameOverlay), completion::raise(kCover),      completion::raise("fish 2"),
        completion::raise("fish 1"),      completion::raise("octopus 2"), completion::raise("octopus 3"),
        completion::raise("octopus 4"),   completion::raise("octopus 1"), completion::raise("tail"),
        completion::raise("body"),        completion::raise(kBackButton),
    };
    // The mermaid and the octopus rise together without end; fish 1 swims down and to the right,
    // fish 2 to the right, bobbing; the tail and three octopus layers sway, octopus 2 never turns.
    d.finaleStep = {
        finale::raise(kFrameOverlay),
        finale::raise(kBackButton),
        finale::drift("body", P::Y, -0.16),
        finale::drift("tail", P::Y, -0.16),
        finale::drift("octopus 1", P::Y, -0.16),
        finale::drift("octopus 2", P::Y, -0.16),
        finale::drift("octopus 3", P::Y, -0.16),
        finale::drift("octopus 4", P::Y, -0.16),
        finale::drift("fish 1", P::X, 0.15),
        finale::drift("fish 1", P::Y, 0.15),
        finale::drift("fish 1", P::Rotation, 0.1),
        finale::drift("fish 2", P::X, 0.1),
        finale::swing(75, 147, {finale::move("fish 2", P::Y, -0.1)}),
        finale::swing(50, 98,
                      {finale::move("tail", P::Rotation, -0.1), finale::move("octopus 3", P::Rotation, 0.12),
                       finale::move("octopus 4", P::Rotation, -0.15), finale::move("octopus 1", P::Rotation, -0.05)}),
    };
    return d;
  }();
  return def;
}

}  // namespace wl
