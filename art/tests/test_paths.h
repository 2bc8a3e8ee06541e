// Where the tests find the art sources, the built asset folder and the fonts the word pictures use.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace art::testing {

inline std::string artDir() { return WAVELORN_ART_DIR; }
inline std::string assetDir() { return WAVELORN_TEST_ASSET_DIR; }
// The numbers the build wrote from the game's puzzle definitions, one file per puzzle.
inline std::string puzzleNumbersDir() { return WAVELORN_PUZZLE_NUMBERS_DIR; }

inline std::vector<std::string> wordFonts() {
  std::vector<std::string> files;
  std::stringstream ss(WAVELORN_WORD_FONTS);
  std::string file;
  while (std::getline(ss, file, '|')) files.push_back(file);
  return files;
}

}  // namespace art::testing
