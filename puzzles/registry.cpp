#include "puzzles/registry.h"

// Every puzzle of the game, in puzzle order. A puzzle joins the game by its file,
// puzzles/puzzleN.cpp, which defines `const PuzzleDefinition& puzzleN()`, and one line here.
#define WAVELORN_EVERY_PUZZLE(PUZZLE) \
  PUZZLE(puzzle1)                     \
  PUZZLE(puzzle2)                     \
  PUZZLE(puzzle3)                     \
  PUZZLE(puzzle4)                     \
  PUZZLE(puzzle5)                     \
  PUZZLE(puzzle6)                     \
  PUZZLE(puzzle7)                     \
  PUZZLE(puzzle8)                     \
  PUZZLE(puzzle9)                     \
  PUZZLE(puzzle10)                    \
  PUZZLE(puzzle11)                    \
  PUZZLE(puzzle12)                    \
  /* the next puzzle's line goes above this one */

namespace wl {

#define WAVELORN_DECLARE_PUZZLE(name) const PuzzleDefinition& name();
WAVELORN_EVERY_PUZZLE(WAVELORN_DECLARE_PUZZLE)
#undef WAVELORN_DECLARE_PUZZLE

const std::vector<const PuzzleDefinition*>& allPuzzles() {
#define WAVELORN_LIST_PUZZLE(name) &name(),
  static const std::vector<const PuzzleDefinition*> all = {WAVELORN_EVERY_PUZZLE(WAVELORN_LIST_PUZZLE)};
#undef WAVELORN_LIST_PUZZLE
  return all;
}

const PuzzleDefinition* findPuzzle(const std::string& sceneName) {
  for (const PuzzleDefinition* d : allPuzzles())
    if (d->sceneName == sceneName) return d;
  return nullptr;
}

}  // namespace wl
