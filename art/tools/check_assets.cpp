// Stops the build when the asset folder lacks a listed picture or sound, or one has the wrong size or format.
//
//   wavelorn-check-assets MANIFEST.tsv PUZZLE-TABLE-DIR PUZZLE-NUMBERS-DIR SOUNDS.tsv ASSET-DIR
//
// The puzzles' pictures are not in the manifest: each puzzle's table and the numbers of its
// definition name them.
#include <cstdio>

#include "tools/manifest.h"
#include "tools/puzzle_table.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s MANIFEST.tsv PUZZLE-TABLE-DIR PUZZLE-NUMBERS-DIR SOUNDS.tsv ASSET-DIR\n", argv[0]);
    return 2;
  }
  std::vector<art::ManifestEntry> pictures;
  std::vector<std::string> sounds;
  std::string error;
  if (!art::loadManifest(argv[1], pictures, error) || !art::loadPuzzleManifest(argv[2], argv[3], pictures, error) ||
      !art::loadSoundList(argv[4], sounds, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  int faults = 0;
  for (const auto& entry : pictures)
    for (int scale : {1, 2, 4}) {
      const std::string problem = art::checkPicture(argv[5], entry, scale);
      if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        ++faults;
      }
    }
  for (const auto& name : sounds) {
    const std::string problem = art::checkSound(argv[5], name);
    if (!problem.empty()) {
      std::fprintf(stderr, "%s\n", problem.c_str());
      ++faults;
    }
  }
  return faults == 0 ? 0 : 1;
}
