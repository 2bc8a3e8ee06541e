// The puzzle definitions by scene name.
#pragma once

#include <string>
#include <vector>

#include "puzzles/puzzle_definition.h"

namespace wl {

// nullptr when no definition carries that scene name.
const PuzzleDefinition* findPuzzle(const std::string& sceneName);
// Every definition the game has, in puzzle order.
const std::vector<const PuzzleDefinition*>& allPuzzles();

// One per file, puzzles/puzzleN.cpp.
const PuzzleDefinition& puzzle1();
const PuzzleDefinition& puzzle2();
const PuzzleDefinition& puzzle3();
const PuzzleDefinition& puzzle4();
const PuzzleDefinition& puzzle5();
const PuzzleDefinition& puzzle6();
const PuzzleDefinition& puzzle7();
const PuzzleDefinition& puzzle8();
const PuzzleDefinition& puzzle9();
const PuzzleDefinition& puzzle10();
const PuzzleDefinition& puzzle11();
const PuzzleDefinition& puzzle12();

}  // namespace wl
