// Puzzle 7: a mermaid and a mercat, seven pieces in a two-column tray. Its pictures carry the
// prefix "8". Both figures bob and sway in place.
#include "puzzles/registry.h"

namespace wl {

const PuzzleDefinition& puzzle7() {
  using namespace object;
  using P = Property;
  static const PuzzleDefinition def = [] {
    PuzzleDefinition d;
    // findPuzzle() compares this string exactly and returns the first match, so it must stay
    // unique; the prefix of the picture names plays no part in the lookup.
    d.sceneName = "puzzle7";
    d.outlineImage = "8puz8holes.png";
    d.coverImage = "8cover.jpg";
    d.shrinkStep = 0.1;
    // Each row has equal tray and return scales, so a piece sent home stops shrinking at its tray
    // size: 8piece7.png, 159 × 250 at 0.3, comes to 47.7 × 75.
    d.pieces = {
        {"8piece1.png", 69, 90, {19, 38}, 0.5, 0.5, {170, 95}, {170, 95}, false},
        {"8piece6.png", 150, 105, {63, 38}, 0.3, 0.3, {362, 246}, {362, 246}, false},
        {"8piece3.png", 88, 46, {19, 118}, 0.5, 0.5, {222, 85}, {222.5, 85.5}, false},
        {"8piece5.png", 118, 51, {62, 118}, 0.4, 0.4, {283, 276}, {283, 276}, false},
        {"8piece2.png", 53, 53, {26, 200}, 0.6, 0.6, {216, 130}, {216, 130}, true},
        {"8piece7.png", 159, 250, {64, 198}, 0.3, 0.3, {361, 131}, {361, 131}, true},
        {"8piece4.png", 90, 87, {22, 278}, 0.5, 0.5, {200, 224}, {200, 224}, true},
    };
    // The mercat's two layers share one position and size, as do the mermaid's. Both layers of a
    // pair therefore need the same Y amount in the finale, 0.1 and 0.05, or they would come apart
    // as they bob.
    d.figures = {
        {"body", "8merbod.png", 280, 297, {301, 157}},
        {"tail", "8mertail.png", 280, 297, {301, 157}},
        {"mercat body", "8mercatbod.png", 136, 112, {203, 105}},
        {"mercat head", "8mercathead.png", 136, 112, {203, 105}},
    };
    d.buildOrder = build::order(d.pieces, {kBackground, kOutline, kFrameOverlay, kBackButton, build::kPieces, kCover,
                                           "mercat body", "mercat head", "tail", "body", kStarBurst, kSplat});
    // The body is shown before the tail but raised after it, and the later raise wins, so the body
    // covers the tail.
    d.completionSteps = {
        completion::show(kCover),  completion::show("mercat body"),  completion::show("mercat head"),
        completion::show("body"),  completion::show("tail"),         completion::raise(kFrameOverlay),
        completion::raise(kCover), completion::raise("mercat body"), completion::raise("mercat head"),
        completion::raise("tail"), completion::raise("body"),        completion::raise(kBackButton),
    };
    // Both figures bob, down first; the mercat's head and the mermaid's tail sway the opposite way.
    d.finaleStep = {
        finale::raise(kFrameOverlay),
        finale::raise(kBackButton),
        finale::swing(75, 147,
                      {finale::move("body", P::Y, 0.05), finale::move("tail", P::Y, 0.05),
                       finale::move("mercat body", P::Y, 0.1), finale::move("mercat head", P::Y, 0.1)}),
        finale::swing(50, 98, {finale::move("mercat head", P::Rotation, 0.1), finale::move("tail", P::Rotation, -0.1)}),
    };
    return d;
  }();
  return def;
}

}  // namespace wl
