#include "puzzles/registry.h"

namespace wl {

const std::vector<const PuzzleDefinition*>& allPuzzles() {
  // A puzzle joins the game by its file and one line here.
  static const std::vector<const PuzzleDefinition*> all = {
      &puzzle1(),
      &puzzle2(),
  };
  return all;
}

const PuzzleDefinition* findPuzzle(const std::string& sceneName) {
  for (const PuzzleDefinition* d : allPuzzles())
    if (d->sceneName == sceneName) return d;
  return nullptr;
}

}  // namespace wl
