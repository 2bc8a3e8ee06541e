// The constant data that makes one puzzle: its pieces, figures, extra effects, draw order,
// completion steps and finale. One puzzle scene interprets every definition; a puzzle has no
// code of its own.
//
// Objects are addressed by name everywhere in a definition: the fixed objects by the names in
// `object`, pieces by their picture's file name, figures and extra effects by their own names.
#pragma once

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/particles.h"

namespace wl {

namespace object {
inline constexpr const char* kBackground = "background";
inline constexpr const char* kOutline = "outline";
inline constexpr const char* kFrameOverlay = "frame overlay";
inline constexpr const char* kBackButton = "back button";
inline constexpr const char* kCover = "cover";
inline constexpr const char* kStarBurst = "star-burst emitter";
inline constexpr const char* kSplat = "splat emitter";
}  // namespace object

struct PieceSpec {
  std::string image;
  double width = 0, height = 0;
  Point traySlot;  // home in the tray: where it is built and where it glides back to
  double trayScale = 1;
  double returnScale = 1;  // a returning piece stops shrinking here
  Point windowCentre;      // centre of the 80 × 80 snap window
  Point snapPoint;         // where the centre goes when it snaps
  bool raisesBackButton = false;
};

// A figure of the finale, placed by its anchor (fractions of its size from its top-left corner),
// about which it also turns.
struct FinaleActor {
  std::string name;
  std::string image;
  double width = 0, height = 0;
  Point position;
  Point anchor{0.5, 0.5};
  bool shownAtStart = false;
};

// A point, or the position of a piece (by picture name) plus an offset.
struct Placement {
  std::string relativeToPiece;  // empty: `offset` is the point itself
  Point offset;
};

// An extra particle emitter of the finale, made at build and started by a completion step.
struct FinaleEffect {
  std::string name;
  std::string lookName;
  ParticleLook look;
  double rate = 0;  // particles per second
  double timeMs = 0;
  bool looping = false;
  Point position;  // at build
  double rotation = 0;
  bool placedAtCompletion = false;  // the `PlaceEffect` step moves it to `completionPlace`
  Placement completionPlace;
};

enum class Property { X, Y, Rotation };

struct CompletionStep {
  enum class Kind { Show, Hide, Raise, PlaceEffect, StartEffect };
  Kind kind = Kind::Raise;
  std::string target;
};

// An item of a counter's phase.
struct PhaseItem {
  enum class Kind { Drift, Show, Hide };
  Kind kind = Kind::Drift;
  std::string target;
  Property property = Property::Y;
  double delta = 0;
};

// One item of the per-frame finale, made once per frame in list order while the puzzle is complete.
struct FinaleItem {
  enum class Kind {
    Raise,         // target to the top of the scene's group
    Drift,         // property += amount
    BoundedDrift,  // property += amount, only while property < bound before the addition
    Counter,       // two-phase frame counter (threshold1, threshold2) with its phase items
    Clamp,         // property kept within [low, high]
  };
  Kind kind = Kind::Raise;
  std::string target;
  Property property = Property::X;
  double amount = 0;
  double bound = 0;
  int threshold1 = 0, threshold2 = 0;
  std::vector<PhaseItem> firstPhase, secondPhase;
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
};

struct PuzzleDefinition {
  std::string sceneName;
  std::string outlineImage;
  std::string coverImage;
  double shrinkStep = 0.2;
  std::vector<PieceSpec> pieces;  // slot order; slot k is completion flag k
  bool frameOverPlacedPieces = false;
  std::vector<FinaleActor> figures;
  std::vector<FinaleEffect> extraEffects;
  bool starBurstRemovedOffScreen = true;  // the stars of the snap burst leave when off screen
  std::vector<std::string> buildOrder;    // bottom to top
  std::vector<CompletionStep> completionSteps;
  std::vector<FinaleItem> finaleStep;
};

// A build order, bottom to top, with the pieces in slot order where `kPieces` stands, so that
// their names are not written out a second time.
namespace build {
inline constexpr const char* kPieces = "(pieces)";
inline std::vector<std::string> order(const std::vector<PieceSpec>& pieces, std::initializer_list<const char*> names) {
  std::vector<std::string> out;
  for (const char* name : names) {
    if (std::string(name) != kPieces) {
      out.emplace_back(name);
      continue;
    }
    for (const PieceSpec& p : pieces) out.push_back(p.image);
  }
  return out;
}
}  // namespace build

// Short forms that keep the puzzle tables readable.
namespace completion {
inline CompletionStep show(std::string t) { return {CompletionStep::Kind::Show, std::move(t)}; }
inline CompletionStep hide(std::string t) { return {CompletionStep::Kind::Hide, std::move(t)}; }
inline CompletionStep raise(std::string t) { return {CompletionStep::Kind::Raise, std::move(t)}; }
inline CompletionStep placeEffect(std::string t) { return {CompletionStep::Kind::PlaceEffect, std::move(t)}; }
inline CompletionStep startEffect(std::string t) { return {CompletionStep::Kind::StartEffect, std::move(t)}; }
}  // namespace completion

namespace finale {
inline PhaseItem move(std::string t, Property p, double d) { return {PhaseItem::Kind::Drift, std::move(t), p, d}; }
inline PhaseItem show(std::string t) { return {PhaseItem::Kind::Show, std::move(t), Property::X, 0}; }
inline PhaseItem hide(std::string t) { return {PhaseItem::Kind::Hide, std::move(t), Property::X, 0}; }

// The drifts of a phase with every amount turned round (show and hide items are dropped).
inline std::vector<PhaseItem> opposite(const std::vector<PhaseItem>& items) {
  std::vector<PhaseItem> out;
  for (const PhaseItem& i : items)
    if (i.kind == PhaseItem::Kind::Drift) out.push_back({i.kind, i.target, i.property, -i.delta});
  return out;
}

inline FinaleItem raise(std::string t) {
  FinaleItem i;
  i.kind = FinaleItem::Kind::Raise;
  i.target = std::move(t);
  return i;
}
inline FinaleItem drift(std::string t, Property p, double d) {
  FinaleItem i;
  i.kind = FinaleItem::Kind::Drift;
  i.target = std::move(t);
  i.property = p;
  i.amount = d;
  return i;
}
inline FinaleItem boundedDrift(std::string t, Property p, double d, double whileBelow) {
  FinaleItem i = drift(std::move(t), p, d);
  i.kind = FinaleItem::Kind::BoundedDrift;
  i.bound = whileBelow;
  return i;
}
inline FinaleItem counter(int t1, int t2, std::vector<PhaseItem> first, std::vector<PhaseItem> second) {
  FinaleItem i;
  i.kind = FinaleItem::Kind::Counter;
  i.threshold1 = t1;
  i.threshold2 = t2;
  i.firstPhase = std::move(first);
  i.secondPhase = std::move(second);
  return i;
}
// A counter whose second phase undoes the first one's drifts.
inline FinaleItem swing(int t1, int t2, std::vector<PhaseItem> first) {
  std::vector<PhaseItem> second = opposite(first);
  return counter(t1, t2, std::move(first), std::move(second));
}
inline FinaleItem clampNotBelow(std::string t, Property p, double low) {
  FinaleItem i;
  i.kind = FinaleItem::Kind::Clamp;
  i.target = std::move(t);
  i.property = p;
  i.low = low;
  return i;
}
inline FinaleItem clampNotAbove(std::string t, Property p, double high) {
  FinaleItem i = clampNotBelow(std::move(t), p, -std::numeric_limits<double>::infinity());
  i.high = high;
  return i;
}
}  // namespace finale

}  // namespace wl
