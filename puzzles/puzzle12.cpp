// Puzzle 12: a mermaid and a fish, twelve pieces in a two-column tray. Its pictures carry the
// prefix "9". The mermaid and one piece glide up and to the left together, two pieces spin in
// opposite directions, and a single counter makes the swaying.
#include "puzzles/registry.h"

namespace wl {

const PuzzleDefinition& puzzle12() {
  using namespace object;
  using P = Property;
  static const PuzzleDefinition def = [] {
    PuzzleDefinition d;
    d.sceneName = "puzzle12";
    d.outlineImage = "puz9holes.png";
    d.coverImage = "puz9cover.jpg";
    d.shrinkStep = 0.1;
    d.pieces = {
        {"9piece1.png", 61, 63, {22, 28}, 0.6, 0.6, {169, 37}, {169.5, 37}, false},
        {"9piece6.png", 181, 122, {62, 28}, 0.25, 0.25, {276, 103}, {276.5, 103}, false},
        {"9piece7.png", 59, 55, {22, 78}, 0.5, 0.5, {295, 139}, {295, 139}, false},
        {"9piece2.png", 64, 73, {62, 78}, 0.5, 0.5, {137, 233}, {137, 233}, false},
        {"9piece9.png", 142, 71, {22, 128}, 0.3, 0.3, {410, 186}, {410, 186}, true},
        {"9piece5.png", 73, 118, {62, 128}, 0.5, 0.5, {202, 155}, {202, 155}, true},
        {"9piece3.png", 80, 53, {22, 178}, 0.55, 0.55, {155, 288}, {155, 288}, true},
        {"9piece8.png", 95, 80, {62, 178}, 0.5, 0.5, {330, 171}, {330, 171}, true},
        {"9piece4.png", 76, 58, {22, 228}, 0.55, 0.55, {229, 286}, {229, 286}, true},
        {"9piece11.png", 101, 53, {62, 228}, 0.5, 0.5, {361, 61}, {361, 61}, true},
        {"9piece12.png", 79, 64, {22, 278}, 0.55, 0.55, {428, 45}, {428, 45}, true},
        {"9piece10.png", 61, 55, {62, 278}, 0.7, 0.7, {363, 291}, {363, 291}, true},
    };
    d.figures = {
        {"body", "9merbod.png", 303, 216, {330.5, 143}},
        {"tail", "9mertail.png", 303, 216, {330.5, 143}},
        {"fish", "9fish1.png", 150, 74, {388, 50}},
    };
    d.buildOrder = build::order(d.pieces, {kBackground, kOutline, kFrameOverlay, kBackButton, build::kPieces, kCover,
                                           "fish", "tail", "body", kStarBurst, kSplat});
    d.completionSteps = {
        completion::show(kCover),          completion::show("body"),         completion::show("tail"),
        completion::show("fish"),          completion::raise(kCover),        completion::raise("9piece1.png"),
        completion::raise("9piece10.png"), completion::raise("9piece2.png"), completion::raise("9piece3.png"),
        completion::raise("9piece4.png"),  completion::raise("9piece5.png"), completion::raise("fish"),
        completion::raise("tail"),         completion::raise("body"),        completion::raise(kFrameOverlay),
        completion::raise(kBackButton),
    };
    // The mermaid and one piece keep the same offsets as they glide away; the fish swims slowly
    // left; three pieces drift down and to the right, rocking; two spin in opposite directions.
    d.finaleStep = {
        finale::raise(kBackButton),
        finale::raise(kFrameOverlay),
        finale::drift("tail", P::X, -0.2),
        finale::drift("tail", P::Y, -0.15),
        finale::drift("body", P::Y, -0.15),
        finale::drift("body", P::X, -0.2),
        finale::drift("9piece5.png", P::Y, -0.15),
        finale::drift("9piece5.png", P::X, -0.2),
        finale::drift("fish", P::X, -0.08),
        finale::drift("9piece2.png", P::X, 0.1),
        finale::drift("9piece2.png", P::Y, 0.1),
        finale::drift("9piece3.png", P::Y, 0.05),
        finale::drift("9piece3.png", P::X, 0.2),
        finale::drift("9piece4.png", P::X, 0.2),
        finale::drift("9piece4.png", P::Y, 0.2),
        finale::drift("9piece1.png", P::Rotation, 0.5),
        finale::drift("9piece10.png", P::Rotation, -0.5),
        finale::swing(50, 98,
                      {finale::move("9piece5.png", P::Rotation, -0.04), finale::move("tail", P::Rotation, -0.1),
                       finale::move("body", P::Rotation, 0.1), finale::move("fish", P::Rotation, 0.04),
                       finale::move("9piece2.png", P::Rotation, -0.01), finale::move("9piece3.png", P::Rotation, -0.02),
                       finale::move("9piece4.png", P::Rotation, 0.16)}),
    };
    return d;
  }();
  return def;
}

}  // namespace wl
