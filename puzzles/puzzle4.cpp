// Puzzle 4: a mermaid under the sun, five pieces. The sun's rays turn about their own pivot and
// the mermaid's tail swings from its top edge.
#include "puzzles/registry.h"

namespace wl {

const PuzzleDefinition& puzzle4() {
  using namespace object;
  using P = Property;
  static const PuzzleDefinition def = [] {
    PuzzleDefinition d;
    d.sceneName = "puzzle4";
    d.outlineImage = "puz4shadows.png";
    d.coverImage = "puz4cover.jpg";
    d.shrinkStep = 0.2;
    d.pieces = {
        {"4piece1.png", 100, 123, {42, 38}, 0.5, 0.5, {207, 139}, {207.5, 139}, true},
        {"4piece5.png", 89, 89, {42, 98}, 0.5, 0.5, {402, 45}, {402, 45.5}, true},
        {"4piece2.png", 160, 148, {42, 158}, 0.4, 0.4, {225, 242}, {225, 242}, true},
        {"4piece3.png", 152, 302, {42, 218}, 0.21, 0.21, {288, 165}, {288, 165}, true},
        {"4piece4.png", 143, 163, {42, 278}, 0.4, 0.4, {363, 231}, {363.5, 231.5}, true},
    };
    d.figures = {
        {"sun", "4sun.png", 129, 109, {406, 54}},
        {"sun rays", "4sunrays.png", 129, 109, {403.5, 44.5}, {0.481, 0.413}},
        {"body", "4mermaidbod.png", 160, 237, {290, 129.5}},
        {"tail", "4mermaidtail.png", 88, 124, {288, 196}, {0.273, 0}},
    };
    d.buildOrder = build::order(d.pieces, {kBackground, kOutline, kFrameOverlay, kBackButton, build::kPieces, kCover,
                                           "sun", "sun rays", "body", "tail", kStarBurst, kSplat});
    d.completionSteps = {
        completion::show(kCover),  completion::show("sun"),          completion::show("sun rays"),
        completion::show("body"),  completion::show("tail"),         completion::raise(kCover),
        completion::raise("sun"),  completion::raise("sun rays"),    completion::raise("tail"),
        completion::raise("body"), completion::raise(kFrameOverlay), completion::raise(kBackButton),
    };
    // The rays turn without end; the tail's sway creeps anticlockwise until the clamp holds it.
    d.finaleStep = {
        finale::raise(kFrameOverlay),
        finale::drift("sun rays", P::Rotation, 1.5),
        finale::swing(50, 98, {finale::move("tail", P::Rotation, -0.13)}),
        finale::clampNotBelow("tail", P::Rotation, -7.5),
    };
    return d;
  }();
  return def;
}

}  // namespace wl
