// Runs a puzzle's per-frame finale from its item list: raises, drifts, bounded drifts,
// two-phase counters with their phase items, and clamps.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "puzzles/puzzle_definition.h"
#include "scenes/two_phase_counter.h"

namespace wl {

// The property a finale item changes.
[[nodiscard]] double& propertyOf(DisplayObject& obj, Property p);

class Finale {
 public:
  // Finds an object of the scene by name; nullptr for a name the scene does not have, which
  // the items then skip.
  using Lookup = std::function<DisplayObject*(const std::string&)>;

  Finale(const std::vector<FinaleItem>& items, Lookup lookup);

  // One frame of the finale. The names are looked up on the first frame, once the scene's
  // objects all exist, and the objects are kept from then on.
  void step();
  // The value of the counter that is item `index` (0 for any other item).
  [[nodiscard]] int counterValue(std::size_t index) const;

 private:
  struct Resolved {
    DisplayObject* target = nullptr;
    std::vector<DisplayObject*> first, second;  // the targets of a counter's phase items
  };

  void resolve();
  static void runPhase(const std::vector<PhaseItem>& items, const std::vector<DisplayObject*>& targets);

  const std::vector<FinaleItem>& items_;
  Lookup lookup_;
  std::vector<Resolved> resolved_;  // one per item, filled on the first frame
  std::vector<TwoPhaseCounter> counters_;  // one per item; only counter items use theirs
};

}  // namespace wl
