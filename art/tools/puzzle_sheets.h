// The review pages of one puzzle, as layouts for wavelorn-contact-sheet: the pieces waiting in the tray,
// every piece placed (the moment before completion), and the finished picture with its figures.
#pragma once

#include <string>

#include "tools/puzzle_table.h"

namespace art {

// Writes DIR/<puzzle>-tray.tsv, -placed.tsv and -done.tsv; false with a reason when a file cannot be written.
bool writePuzzleSheets(const PuzzleTable& table, const std::string& dir, std::string& error);

}  // namespace art
