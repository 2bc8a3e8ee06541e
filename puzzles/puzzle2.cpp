// Puzzle 2: two mermaids among four fish, four pieces, and a sparkle that bobs with mermaid 2.
#include "puzzles/registry.h"

namespace wl {

namespace {

// The sparkle's stars of this puzzle: a gentle upward fountain.
ParticleLook fairyDust2() {
  ParticleLook l;
  l.image = "colored_stars.png";
  l.width = l.height = 128;
  l.startSpeed = 50;
  l.speedVariation = 25;
  l.direction = 0;
  l.spread = 45;
  // Stars start fully transparent apart from the variation, so they rely on the fade-in to be
  // seen.
  l.alpha = 0;
  l.alphaVariation = 0.25;
  l.fadeIn = 2;
  l.fadeOut = 1.5;
  l.fadeOutDelayMs = 500;
  // One hundredth of 128 is barely more than a pixel, so growth and variation give a star its
  // visible size.
  l.scale = 0.01;
  l.scaleVariation = 0.25;
  l.scaleGrowth = 0.25;
  l.weight = 0.05;
  l.rotationSpread = 360;
  l.spin = 90;
  // A star ends when it leaves the screen or when its three seconds are up, whichever comes first.
  l.removedOffScreen = true;
  l.lifetimeMs = 3000;
  return l;
}

}  // namespace

// Fills the definition on the first call and returns the same object from then on. Unlike the
// other mermaid puzzles it adds an effect of its own, which the build order, the completion steps
// and the finale all address as "sparkle".
const PuzzleDefinition& puzzle2() {
  using namespace object;
  using P = Property;
  static const PuzzleDefinition def = [] {
    PuzzleDefinition d;
    d.sceneName = "puzzle2";
    d.outlineImage = "puz2holes.png";
    d.coverImage = "puz2back.jpg";
    d.shrinkStep = 0.2;
    d.pieces = {
        {"2piece1.png", 141, 180, {42, 38}, 0.4, 0.4, {169, 93}, {169, 93}, true},
        {"2piece4.png", 127, 154, {42, 115}, 0.4, 0.4, {370, 243}, {370, 243}, true},
        {"2piece2.png", 121, 157, {42, 185}, 0.4, 0.4, {204, 183}, {204, 183}, false},
        {"2piece3.png", 170, 214, {42, 255}, 0.4, 0.4, {368, 151}, {367, 151}, false},
    };
    // The fish spell out the centre pivot because the flag after it can't be given otherwise. They
    // are also the figures that have no show step on completion.
    d.figures = {
        {"mermaid 1", "2mermaid1.png", 166, 256, {181, 131}},
        {"mermaid 2", "2mermaid2.png", 164, 275, {365, 182.5}},
        {"fish 1", "2fish1.png", 97, 56, {427, 18}, {0.5, 0.5}, true},
        {"fish 2", "2fish2.png", 81, 70, {140, 228}, {0.5, 0.5}, true},
        {"fish 3", "2fish3.png", 85, 54, {187, 293}, {0.5, 0.5}, true},
        {"fish 4", "2fish4.png", 87, 53, {274, 282}, {0.5, 0.5}, true},
    };
    FinaleEffect sparkle;
    sparkle.name = "sparkle";
    sparkle.lookName = "FairyDust2";
    sparkle.look = fairyDust2();
    sparkle.rate = 10;
    // This is about 100 seconds; looping keeps the sparkle going beyond that.
    sparkle.timeMs = 99999;
    sparkle.looping = true;
    // This lies 65 left of and 67.5 above the centre of mermaid 2. Both move by 0.12 in the
    // finale's swing, which keeps that distance.
    sparkle.position = {300, 115};
    d.extraEffects = {sparkle};
    // Cover and figures come before the pieces here, so they start out beneath them and depend on
    // the completion steps to come forward.
    d.buildOrder =
        build::order(d.pieces, {kBackground, kOutline, kCover, "mermaid 1", "mermaid 2", "fish 2", "fish 1", "fish 3",
                                "fish 4", kFrameOverlay, build::kPieces, kStarBurst, kSplat, "sparkle", kBackButton});
    // The cover is raised before the fish and mermaids so that it doesn't hide them. The frame is
    // raised again at the end, which puts it above the back button too.
    d.completionSteps = {
        completion::startEffect("sparkle"), completion::raise(kCover),        completion::raise("fish 2"),
        completion::raise("fish 1"),        completion::raise("fish 3"),      completion::raise("fish 4"),
        completion::raise("mermaid 1"),     completion::raise("mermaid 2"),   completion::raise(kFrameOverlay),
        completion::raise(kBackButton),     completion::show(kCover),         completion::show("mermaid 1"),
        completion::show("mermaid 2"),      completion::raise(kFrameOverlay),
    };
    // Three fish swim right and one left; everything bobs together, down first and then up.
    d.finaleStep = {
        finale::raise(kFrameOverlay),
        finale::drift("fish 1", P::X, 0.2),
        finale::drift("fish 2", P::X, 0.4),
        finale::drift("fish 3", P::X, 0.3),
        finale::drift("fish 4", P::X, -0.3),
        finale::swing(
            75, 147,
            {finale::move("mermaid 1", P::Y, 0.15), finale::move("mermaid 2", P::Y, 0.12),
             finale::move("sparkle", P::Y, 0.12), finale::move("fish 1", P::Y, 0.2), finale::move("fish 2", P::Y, 0.2),
             finale::move("fish 3", P::Y, 0.2), finale::move("fish 4", P::Y, 0.2)}),
    };
    return d;
  }();
  return def;
}

}  // namespace wl
