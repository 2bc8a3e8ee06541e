// Puzzle 1: two mermaids and a dolphin, three pieces.
#include "puzzles/registry.h"

namespace wl {

// Describes puzzle 1 as data: a lambda fills the definition on the first call, and later calls
// return a reference to that same static object. The lists refer to figures by their name strings,
// so a figure renamed in one must be renamed in the build, completion and finale lists too. No
// piece is raised on completion, so all three stay under the cover while the figures above it take
// their place.
const PuzzleDefinition& puzzle1() {
  using namespace object;
  using P = Property;
  static const PuzzleDefinition def = [] {
    PuzzleDefinition d;
    d.sceneName = "puzzle1";
    d.outlineImage = "puz1holes.png";
    d.coverImage = "puz1cover.jpg";
    d.shrinkStep = 0.2;
    d.pieces = {
        {"1piece1.png", 277, 151, {42, 68}, 0.3, 0.3, {268, 84}, {268, 84}, true},
        {"1piece2.png", 223, 128, {42, 161}, 0.3, 0.3, {207, 170}, {208, 170}, false},
        {"1piece3.png", 278, 170, {42, 255}, 0.3, 0.3, {331, 222}, {331, 222}, false},
    };
    // Each figure has the size of one piece and sits at the last position in that piece's row: the
    // dolphin is at 208, 170, not at the 207, 170 listed before it.
    d.figures = {
        {"mermaid 1", "1mermaid1.png", 277, 151, {268, 84}},
        {"mermaid 2", "1mermaid2.png", 278, 170, {331, 222}},
        {"dolphin", "1dolphin.png", 223, 128, {208, 170}},
    };
    d.buildOrder = build::order(d.pieces, {kBackground, kOutline, kFrameOverlay, build::kPieces, kCover, "mermaid 1",
                                           "mermaid 2", "dolphin", kStarBurst, kSplat, kBackButton});
    d.completionSteps = {
        completion::raise(kCover),        completion::raise("mermaid 1"), completion::raise("mermaid 2"),
        completion::raise("dolphin"),     completion::raise(kBackButton), completion::show(kCover),
        completion::show("mermaid 1"),    completion::show("mermaid 2"),  completion::show("dolphin"),
        completion::raise(kFrameOverlay),
    };
    // They swim right without end, bobbing up first and then down every 147 frames.
    d.finaleStep = {
        finale::raise(kFrameOverlay),
        finale::drift("mermaid 1", P::X, 0.65),
        finale::drift("mermaid 2", P::X, 0.6),
        finale::drift("dolphin", P::X, 0.55),
        finale::swing(75, 147,
                      {finale::move("mermaid 1", P::Y, -0.15), finale::move("mermaid 2", P::Y, -0.12),
                       finale::move("dolphin", P::Y, -0.2)}),
    };
    return d;
  }();
  return def;
}

}  // namespace wl
