// Puzzle 5: a mermaid and a dolphin, six pieces. Placed pieces sink below the frame overlay while
// the ones still in play stay above it.
#include "puzzles/registry.h"

namespace wl {

const PuzzleDefinition& puzzle5() {
  using namespace object;
  using P = Property;
  static const PuzzleDefinition def = [] {
    PuzzleDefinition d;
    d.sceneName = "puzzle5";
    d.outlineImage = "puz5holes.png";
    d.coverImage = "puz5cover.jpg";
    d.shrinkStep = 0.1;
    d.pieces = {
        {"5piece1.png", 218, 210, {42, 28}, 0.25, 0.25, {206, 105}, {206, 105}, true},
        {"5piece3.png", 213, 214, {42, 83}, 0.25, 0.25, {219, 189}, {218, 188.5}, true},
        {"5piece2.png", 166, 162, {42, 138}, 0.25, 0.25, {180, 239}, {180, 239}, true},
        {"5piece4.png", 178, 138, {42, 188}, 0.25, 0.25, {393, 70}, {393, 69}, true},
        {"5piece5.png", 156, 231, {42, 238}, 0.25, 0.25, {401, 170}, {401, 170}, true},
        {"5piece6.png", 226, 192, {42, 293}, 0.25, 0.2, {369, 225}, {369, 224}, true},
    };
    d.frameOverPlacedPieces = true;
    d.figures = {
        {"body", "5mermaidbod.png", 224, 224, {218, 188}},
        {"tail", "5mermaidtail.png", 224, 224, {218, 188}},
        {"dolphin", "5dolphin.png", 194, 258, {399, 170}},
    };
    d.buildOrder = build::order(d.pieces, {kBackground, kOutline, kFrameOverlay, kBackButton, build::kPieces, "dolphin",
                                           "body", "tail", kCover, kStarBurst, kSplat});
    d.completionSteps = {
        completion::show(kCover),       completion::show("dolphin"),      completion::show("body"),
        completion::show("tail"),       completion::raise(kFrameOverlay), completion::raise(kCover),
        completion::raise("dolphin"),   completion::raise("tail"),        completion::raise("body"),
        completion::raise(kBackButton),
    };
    // The mermaid rises to the right, the dolphin swims right turning backwards, and the tail's
    // sway is held at 7.5 degrees or more, so it creeps clockwise from there.
    d.finaleStep = {
        finale::raise(kFrameOverlay),
        finale::drift("tail", P::Y, -0.2),
        finale::drift("body", P::Y, -0.2),
        finale::drift("tail", P::X, 0.1),
        finale::drift("body", P::X, 0.1),
        finale::drift("dolphin", P::X, 0.2),
        finale::drift("dolphin", P::Rotation, -0.7),
        finale::swing(50, 98, {finale::move("tail", P::Rotation, 0.13)}),
        finale::clampNotBelow("tail", P::Rotation, 7.5),
    };
    return d;
  }();
  return def;
}

}  // namespace wl
