#include "puzzles/registry.h"

namespace wl {

const std::vector<const PuzzleDefinition*>& allPuzzles() {
  // A puzzle joins the game by its file and one line here.
  static const std::vector<const PuzzleDefinition*> all = {
      &puzzle1(), &puzzle2(), &puzzle3(), &puzzle4(),  &puzzle5(),  &puzzle6(),
      &puzzle7(), &puzzle8(), &puzzle9(), &puzzle10(), &puzzle11(), &puzzle12(),
  };
  return all;
}

const PuzzleDefinition* findPuzzle(const std::string& sceneName) {
  for (const PuzzleDefinition* d : allPuzzles())
    if (d->sceneName == sceneName) return d;
  return nullptr;
}

}  // namespace wl
