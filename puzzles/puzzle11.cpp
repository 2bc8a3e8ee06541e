// Puzzle 11: a mermaid and a turtle, twelve pieces in a two-column tray. Its pictures carry the
// prefix "10". The tail swings from a point on its top edge like a pendulum, and seven placed
// pieces stay above the finished picture, four of them drifting away.
#include "puzzles/registry.h"

namespace wl {

// Builds the definition once, on the first call, and hands out the same static object afterwards.
// Pieces are filled first because the build order is worked out from them; the completion steps
// then swap some pieces for figures, and the finale moves the figures together with the pieces
// that were kept. Figures are addressed by name but pieces by picture file name, so renaming a
// picture means changing the step lists as well.
const PuzzleDefinition& puzzle11() {
  using namespace object;
  using P = Property;
  static const PuzzleDefinition def = [] {
    PuzzleDefinition d;
    d.sceneName = "puzzle11";
    d.outlineImage = "puz10holes.png";
    d.coverImage = "puz10cover.jpg";
    d.shrinkStep = 0.1;
    // The tray positions form two columns at x 22 and 62, with six rows 50 apart from y 28 to 278,
    // which gives exactly twelve places. A further piece would need a new row or a tighter
    // spacing.
    d.pieces = {
        {"10piece6.png", 133, 60, {22, 28}, 0.3, 0.3, {214, 230.5}, {214, 230.5}, false},
        {"10piece9.png", 128, 161, {62, 28}, 0.25, 0.25, {349, 102}, {349.5, 102.5}, false},
        {"10piece8.png", 109, 78, {22, 78}, 0.4, 0.4, {153, 278}, {153, 278}, false},
        {"10piece10.png", 77, 94, {62, 78}, 0.5, 0.5, {349, 157}, {349, 157.5}, false},
        {"10piece11.png", 63, 125, {22, 128}, 0.4, 0.3, {352, 251}, {352, 251}, true},
        {"10piece12.png", 68, 107, {62, 128}, 0.5, 0.5, {437, 200}, {437, 200}, true},
        {"10piece4.png", 63, 79, {22, 178}, 0.55, 0.55, {275, 145}, {275, 145.5}, true},
        {"10piece7.png", 129, 61, {62, 178}, 0.35, 0.35, {210, 253}, {210.5, 253.5}, true},
        {"10piece3.png", 80, 64, {22, 228}, 0.55, 0.55, {234, 53}, {234.5, 53.5}, true},
        {"10piece2.png", 69, 68, {62, 228}, 0.6, 0.6, {295, 284}, {295, 284}, true},
        {"10piece1.png", 138, 81, {22, 278}, 0.3, 0.55, {176, 90}, {176.5, 90}, true},
        {"10piece5.png", 77, 84, {62, 278}, 0.5, 0.3, {205, 177}, {205, 177}, true},
    };
    // The tail's pivot is 0.647 of its width of 68, about 44 from its left edge, at the very top.
    // That point is placed at 360, 174, while the centred body reaches down to 114 + 95 = 209, so
    // the two overlap by 35 at the joint.
    d.figures = {
        {"body", "10merbod.png", 126, 190, {346.5, 114}},
        {"tail", "10mertail.png", 68, 139, {360, 174}, {0.647, 0}},
        {"turtle", "10turtle.png", 141, 87, {214, 240}},
    };
    d.buildOrder = build::order(d.pieces, {kBackground, kOutline, kFrameOverlay, kBackButton, build::kPieces, kCover,
                                           "turtle", "tail", "body", kStarBurst, kSplat});
    // The cover is raised before the seven kept pieces, or it would hide them. Pieces 6, 7, 9, 10
    // and 11 are left beneath it, since the turtle, body and tail cover their places. The tail
    // goes up before the body so that the body overlaps the joint, and piece 5 follows the turtle
    // to lie in front of it.
    d.completionSteps = {
        completion::show(kCover),           completion::show("body"),          completion::show("tail"),
        completion::show("turtle"),         completion::raise(kCover),         completion::raise("10piece8.png"),
        completion::raise("10piece12.png"), completion::raise("10piece4.png"), completion::raise("10piece3.png"),
        completion::raise("10piece2.png"),  completion::raise("10piece1.png"), completion::raise("tail"),
        completion::raise("body"),          completion::raise("turtle"),       completion::raise("10piece5.png"),
        completion::raise(kFrameOverlay),   completion::raise(kBackButton),
    };
    // The turtle swims right, rocking; four pieces drift away, one spins backwards while it bobs,
    // and the mermaid bobs while body and tail sway against each other.
    d.finaleStep = {
        finale::raise(kBackButton),
        finale::raise(kFrameOverlay),
        finale::drift("turtle", P::X, 0.2),
        finale::drift("10piece5.png", P::X, 0.2),
        finale::drift("10piece12.png", P::Y, 0.2),
        finale::drift("10piece12.png", P::X, -0.1),
        finale::drift("10piece8.png", P::X, 0.2),
        finale::drift("10piece8.png", P::Y, 0.1),
        finale::drift("10piece2.png", P::Rotation, -0.7),
        finale::drift("10piece3.png", P::X, 0.22),
        finale::swing(75, 147,
                      {finale::move("body", P::Y, 0.03), finale::move("tail", P::Y, 0.03),
                       finale::move("10piece4.png", P::Y, 0.1), finale::move("10piece1.png", P::Y, 0.05),
                       finale::move("10piece2.png", P::Y, 0.1)}),
        finale::swing(
            50, 98,
            {finale::move("10piece3.png", P::Rotation, -0.04), finale::move("tail", P::Rotation, -0.04),
             finale::move("body", P::Rotation, 0.03), finale::move("turtle", P::Rotation, 0.06),
             finale::move("10piece5.png", P::Rotation, -0.03), finale::move("10piece4.png", P::Rotation, -0.03),
             finale::move("10piece1.png", P::Rotation, -0.02), finale::move("10piece8.png", P::Rotation, 0.02),
             finale::move("10piece12.png", P::Rotation, -0.02)}),
    };
    return d;
  }();
  return def;
}

}  // namespace wl
