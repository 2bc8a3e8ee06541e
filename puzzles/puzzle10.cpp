// Puzzle 10: a mermaid, eleven pieces in a two-column tray. Its pictures carry the prefix "12".
// Six placed pieces stay above the finished picture and join the finale; one of them drifts
// right until it is well out of the picture.
#include "puzzles/registry.h"

namespace wl {

const PuzzleDefinition& puzzle10() {
  using namespace object;
  using P = Property;
  static const PuzzleDefinition def = [] {
    PuzzleDefinition d;
    d.sceneName = "puzzle10";
    d.outlineImage = "puz12holes.png";
    d.coverImage = "puz12cover.jpg";
    d.shrinkStep = 0.1;
    d.pieces = {
        {"12piece1.png", 71, 87, {22, 28}, 0.5, 0.5, {132, 44}, {132, 44}, false},
        {"12piece2.png", 60, 62, {62, 28}, 0.8, 0.8, {209, 70}, {209.5, 70.5}, false},
        {"12piece5.png", 150, 194, {22, 78}, 0.3, 0.3, {285, 110}, {285, 110}, false},
        {"12piece9.png", 67, 64, {62, 78}, 0.5, 0.5, {438, 71}, {438, 71}, false},
        {"12piece4.png", 138, 111, {22, 128}, 0.3, 0.3, {176, 260}, {176.5, 260.5}, true},
        {"12piece6.png", 86, 121, {62, 128}, 0.5, 0.5, {306, 163}, {306, 163}, true},
        {"12piece8.png", 72, 120, {22, 178}, 0.4, 0.4, {370, 67}, {370, 67.5}, true},
        {"12piece3.png", 102, 102, {62, 178}, 0.4, 0.4, {181, 197}, {181, 197}, true},
        {"12piece10.png", 63, 96, {22, 228}, 0.6, 0.6, {427, 158}, {427, 158.5}, true},
        {"12piece11.png", 94, 105, {62, 228}, 0.5, 0.5, {403, 259}, {403.5, 259}, true},
        {"12piece7.png", 60, 100, {22, 278}, 0.5, 0.5, {300, 255}, {300, 255}, true},
    };
    d.figures = {
        {"body", "12mermaidbod.png", 148, 290, {285, 162}},
        {"tail", "12mertail.png", 149, 290, {285, 162}},
    };
    d.buildOrder = build::order(d.pieces, {kBackground, kOutline, kFrameOverlay, kBackButton, build::kPieces, kCover,
                                           "tail", "body", kStarBurst, kSplat});
    d.completionSteps = {
        completion::show(kCover),          completion::show("body"),           completion::show("tail"),
        completion::raise(kCover),         completion::raise("tail"),          completion::raise("body"),
        completion::raise("12piece1.png"), completion::raise("12piece2.png"),  completion::raise("12piece4.png"),
        completion::raise("12piece8.png"), completion::raise("12piece11.png"), completion::raise("12piece10.png"),
        completion::raise(kFrameOverlay),  completion::raise(kBackButton),
    };
    // One piece spins while it bobs; another turns slowly and drifts right, but only until it is
    // far out of view, so that it never wanders without bound.
    d.finaleStep = {
        finale::raise(kFrameOverlay),
        finale::raise(kBackButton),
        finale::drift("12piece2.png", P::Rotation, 1),
        finale::drift("12piece11.png", P::Rotation, 0.3),
        finale::boundedDrift("12piece11.png", P::X, 0.3, 700),
        finale::swing(75, 147,
                      {finale::move("body", P::Y, 0.05), finale::move("tail", P::Y, 0.05),
                       finale::move("12piece1.png", P::Y, 0.08), finale::move("12piece2.png", P::Y, 0.16),
                       finale::move("12piece8.png", P::Y, 0.06), finale::move("12piece10.png", P::Y, 0.2),
                       finale::move("12piece4.png", P::Y, 0.09), finale::move("12piece11.png", P::Y, 0.04)}),
        finale::swing(
            50, 98,
            {finale::move("12piece1.png", P::Rotation, 0.09), finale::move("tail", P::Rotation, -0.1),
             finale::move("12piece10.png", P::Rotation, 0.15), finale::move("12piece8.png", P::Rotation, 0.07)}),
    };
    return d;
  }();
  return def;
}

}  // namespace wl
