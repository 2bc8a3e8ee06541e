// The puzzle definitions by scene name.
#pragma once

#include <string>
#include <vector>

#include "puzzles/puzzle_definition.h"

namespace wl {

// nullptr when no definition carries that scene name.
const PuzzleDefinition* findPuzzle(const std::string& sceneName);
// Every definition the game has, in puzzle order: "puzzle1" is the first, and so on.
const std::vector<const PuzzleDefinition*>& allPuzzles();

}  // namespace wl
