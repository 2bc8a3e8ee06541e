// Puzzle 9: a mermaid, a jellyfish and a walking lobster, ten pieces in a zig-zag tray. Its
// pictures carry the prefix "7". Four placed pieces stay above the finished picture, two
// sparkles glitter beside two of them, and the lobster is a two-picture flip-book.
#include "puzzles/registry.h"
#include "puzzles/slow_stars.h"

namespace wl {

namespace {

// The sparkle A stars of this puzzle; they live on off screen.
ParticleLook fairyDust2() { return slowStars(false); }

// The same stars, shorter-lived and glowing.
ParticleLook fairyDust3() {
  ParticleLook l = fairyDust2();
  l.lifetimeMs = 2000;
  l.blend = BlendMode::Additive;
  return l;
}

FinaleEffect sparkle(const char* name, const char* lookName, const ParticleLook& look, Placement atCompletion) {
  FinaleEffect e;
  e.name = name;
  e.lookName = lookName;
  e.look = look;
  e.rate = 5;
  e.timeMs = 99999;
  e.looping = true;
  e.position = {348, 254};
  e.placedAtCompletion = true;
  e.completionPlace = std::move(atCompletion);
  return e;
}

}  // namespace

const PuzzleDefinition& puzzle9() {
  using namespace object;
  using P = Property;
  static const PuzzleDefinition def = [] {
    PuzzleDefinition d;
    d.sceneName = "puzzle9";
    d.outlineImage = "puz7holes.png";
    d.coverImage = "puz7cover.jpg";
    d.shrinkStep = 0.1;
    d.pieces = {
        {"7piece1.png", 88, 99, {22, 28}, 0.4, 0.4, {144, 125}, {144.5, 125.5}, false},
        {"7piece9.png", 152, 160, {62, 58}, 0.5, 0.3, {404, 210}, {404, 210}, false},
        {"7piece10.png", 86, 143, {22, 88}, 0.4, 0.4, {378, 81}, {378, 81}, false},
        {"7piece6.png", 59, 58, {62, 118}, 0.9, 0.7, {245, 268.5}, {245.5, 269}, false},
        {"7piece5.png", 139, 72, {22, 148}, 0.3, 0.3, {172, 283}, {172, 283}, true},
        {"7piece4.png", 123, 152, {62, 178}, 0.3, 0.3, {278, 100}, {278, 100}, true},
        {"7piece8.png", 80, 72, {22, 208}, 0.7, 0.6, {321, 284}, {321.5, 284}, true},
        {"7piece2.png", 108, 113, {62, 238}, 0.4, 0.4, {219, 190}, {219, 190}, true},
        {"7piece3.png", 69, 70, {22, 268}, 0.5, 0.5, {284, 183}, {284, 183}, true},
        {"7piece7.png", 46, 50, {62, 298}, 0.9, 0.9, {306, 235}, {306, 235}, true},
    };
    d.figures = {
        {"body", "7merbod.png", 243, 235, {218, 132}},          {"tail", "7mertail.png", 243, 235, {218, 132}},
        {"lobster 1", "7lobster1.png", 149, 80, {171, 280}},    {"lobster 2", "7lobster2.png", 149, 80, {171, 280}},
        {"jellyfish head", "7jelhead.png", 98, 162, {378, 81}}, {"jellyfish legs", "7jellegs.png", 98, 162, {378, 81}},
    };
    d.extraEffects = {
        sparkle("sparkle A", "FairyDust2", fairyDust2(), {"7piece8.png", {0, 0}}),
        sparkle("sparkle B", "FairyDust3", fairyDust3(), {"7piece9.png", {-6, -6}}),
    };
    d.starBurstRemovedOffScreen = false;
    d.buildOrder = build::order(d.pieces, {kBackground, kOutline, kCover, kFrameOverlay, build::kPieces, "tail", "body",
                                           "jellyfish legs", "jellyfish head", "lobster 1", "lobster 2", kBackButton,
                                           kStarBurst, kSplat, "sparkle A", "sparkle B"});
    d.completionSteps = {
        completion::show(kCover),
        completion::show("body"),
        completion::show("tail"),
        completion::show("lobster 1"),
        completion::show("jellyfish legs"),
        completion::show("jellyfish head"),
        completion::hide("lobster 2"),  // its turn comes with the second half of the sway
        completion::placeEffect("sparkle A"),
        completion::placeEffect("sparkle B"),
        completion::startEffect("sparkle A"),
        completion::startEffect("sparkle B"),
        completion::raise(kFrameOverlay),
        completion::raise(kCover),
        completion::raise("sparkle B"),
        completion::raise("7piece9.png"),
        completion::raise("7piece8.png"),
        completion::raise("7piece7.png"),
        completion::raise(kStarBurst),
        completion::raise("7piece6.png"),
        completion::raise("jellyfish legs"),
        completion::raise("jellyfish head"),
        completion::raise("lobster 1"),
        completion::raise("lobster 2"),
        completion::raise("tail"),
        completion::raise("body"),
        completion::raise(kBackButton),
    };
    // The mermaid and the jellyfish bob, down first; the tail, the jellyfish's legs and one piece
    // sway; the lobster walks left, switching pictures with each half of the sway.
    d.finaleStep = {
        finale::raise(kBackButton),
        finale::raise(kFrameOverlay),
        finale::drift("lobster 1", P::X, -0.1),
        finale::drift("lobster 2", P::X, -0.1),
        finale::swing(75, 147,
                      {finale::move("body", P::Y, 0.05), finale::move("tail", P::Y, 0.05),
                       finale::move("jellyfish head", P::Y, 0.07), finale::move("jellyfish legs", P::Y, 0.07)}),
        finale::counter(
            50, 98,
            {finale::move("7piece6.png", P::Rotation, 0.4), finale::move("tail", P::Rotation, -0.1),
             finale::move("jellyfish legs", P::Rotation, 0.08), finale::move("lobster 1", P::Rotation, 0.04),
             finale::move("lobster 2", P::Rotation, 0.04), finale::show("lobster 1"), finale::hide("lobster 2")},
            {finale::move("7piece6.png", P::Rotation, -0.4), finale::move("tail", P::Rotation, 0.1),
             finale::move("jellyfish legs", P::Rotation, -0.08), finale::move("lobster 1", P::Rotation, -0.04),
             finale::move("lobster 2", P::Rotation, -0.04), finale::show("lobster 2"), finale::hide("lobster 1")}),
    };
    return d;
  }();
  return def;
}

}  // namespace wl
