// Puzzle 8: a mermaid and a crab, eight pieces in a two-column tray. Its pictures carry the
// prefix "11". Four placed pieces stay above the finished picture; the tail and the claws turn
// about anchors of their own, and a sparkle glitters beside one piece.
#include "puzzles/registry.h"
#include "puzzles/slow_stars.h"

namespace wl {

namespace {

// The sparkle's stars of this puzzle.
ParticleLook fairyDust2() { return slowStars(true); }

}  // namespace

const PuzzleDefinition& puzzle8() {
  using namespace object;
  using P = Property;
  static const PuzzleDefinition def = [] {
    PuzzleDefinition d;
    d.sceneName = "puzzle8";
    d.outlineImage = "puz11holes.png";
    d.coverImage = "puz11cover.jpg";
    d.shrinkStep = 0.1;
    d.pieces = {
        {"11piece5.png", 78, 74, {19, 38}, 0.5, 0.5, {138, 278}, {138, 278}, false},
        {"11piece2.png", 193, 104, {63, 38}, 0.25, 0.25, {200, 149}, {200.5, 149.5}, false},
        {"11piece6.png", 78, 66, {19, 118}, 0.5, 0.5, {209, 279}, {209, 279.5}, false},
        {"11piece1.png", 176, 89, {62, 118}, 0.25, 0.25, {202, 87}, {202, 87}, false},
        {"11piece8.png", 83, 91, {24, 185}, 0.5, 0.5, {435, 205}, {435, 205}, true},
        {"11piece4.png", 236, 189, {57, 198}, 0.25, 0.25, {341, 161}, {341, 161}, true},
        {"11piece7.png", 70, 67, {22, 278}, 0.5, 0.5, {325, 281}, {325.5, 281}, true},
        {"11piece3.png", 116, 84, {62, 278}, 0.4, 0.4, {328, 109}, {328, 109}, true},
    };
    d.figures = {
        {"body", "11merbod.png", 201, 166, {204, 119}},
        {"tail", "11mertail.png", 129, 83, {261, 141}, {0.035, 0.801}},
        {"crab body", "11crabbod.png", 100, 100, {427, 201.5}},
        {"crab left claw", "11crablc.png", 23, 28, {395, 203}, {0.065, 0.929}},
        {"crab right claw", "11crabrc.png", 21, 17, {450, 177}, {0.976, 0.5}},
    };
    FinaleEffect sparkle;
    sparkle.name = "sparkle";
    sparkle.lookName = "FairyDust2";
    sparkle.look = fairyDust2();
    sparkle.rate = 5;
    sparkle.timeMs = 99999;
    sparkle.looping = true;
    sparkle.position = {348, 254};
    sparkle.placedAtCompletion = true;
    sparkle.completionPlace = {"11piece7.png", {-5, 3}};
    d.extraEffects = {sparkle};
    d.buildOrder =
        build::order(d.pieces, {kBackground, kOutline, kFrameOverlay, kBackButton, build::kPieces, kCover, "crab body",
                                "crab left claw", "crab right claw", "tail", "body", kStarBurst, kSplat, "sparkle"});
    d.completionSteps = {
        completion::show(kCover),
        completion::show("crab body"),
        completion::show("crab left claw"),
        completion::show("crab right claw"),
        completion::show("body"),
        completion::show("tail"),
        completion::placeEffect("sparkle"),
        completion::raise(kFrameOverlay),
        completion::raise(kCover),
        completion::raise("11piece5.png"),
        completion::raise("11piece6.png"),
        completion::raise("11piece7.png"),
        completion::raise("crab body"),
        completion::raise("crab left claw"),
        completion::raise("crab right claw"),
        completion::raise("11piece4.png"),
        completion::raise("tail"),
        completion::raise("body"),
        completion::startEffect("sparkle"),
        completion::raise(kBackButton),
    };
    // One piece spins in place; the mermaid swims left with another piece following slowly; the
    // crab bobs and waves its claws, whose sway has equal halves and so no creep.
    d.finaleStep = {
        finale::raise(kFrameOverlay),
        finale::raise(kBackButton),
        finale::drift("11piece5.png", P::Rotation, 0.7),
        finale::drift("body", P::X, -0.2),
        finale::drift("tail", P::X, -0.2),
        finale::drift("11piece4.png", P::X, -0.15),
        finale::swing(
            75, 147,
            {finale::move("body", P::Y, 0.05), finale::move("tail", P::Y, 0.05), finale::move("crab body", P::Y, 0.02),
             finale::move("crab left claw", P::Y, 0.02), finale::move("crab right claw", P::Y, 0.02)}),
        finale::swing(50, 99,
                      {finale::move("crab left claw", P::Rotation, 0.2),
                       finale::move("crab right claw", P::Rotation, 0.4), finale::move("tail", P::Rotation, -0.07),
                       finale::move("body", P::Rotation, 0.04), finale::move("11piece4.png", P::Rotation, 0.05)}),
    };
    return d;
  }();
  return def;
}

}  // namespace wl
