// The rules that hold across a puzzle's tables, each checked on every piece: the file-name
// prefix of its pictures, a tray slot of its own, which snaps raise the back button, and
// whether pieces come home at the scale they were built with.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "puzzles/registry.h"

namespace wl::testing {
namespace {

enum class Raises { AsListed, Every, FromSlot5 };

// What the tray of each of the twelve puzzles follows; the slots themselves are checked against
// the written tables (transcription_test.cpp).
struct Rules {
  const char* scene;
  Raises raises;
  bool homeAtTrayScale;  // every return scale equals its tray scale
};

const std::vector<Rules>& rules() {
  static const std::vector<Rules> all = {
      {"puzzle1", Raises::AsListed, true},   {"puzzle2", Raises::AsListed, true},
      {"puzzle3", Raises::Every, true},      {"puzzle4", Raises::Every, true},
      {"puzzle5", Raises::Every, false},     {"puzzle6", Raises::FromSlot5, true},
      {"puzzle7", Raises::FromSlot5, true},  {"puzzle8", Raises::FromSlot5, true},
      {"puzzle9", Raises::FromSlot5, false}, {"puzzle10", Raises::FromSlot5, true},
      {"puzzle11", Raises::FromSlot5, false}, {"puzzle12", Raises::FromSlot5, true},
  };
  return all;
}

// The runs of digits in a file name, in order.
std::vector<std::string> digitRuns(const std::string& name) {
  std::vector<std::string> out;
  std::string run;
  for (char c : name) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      run += c;
    } else if (!run.empty()) {
      out.push_back(run);
      run.clear();
    }
  }
  if (!run.empty()) out.push_back(run);
  return out;
}

// The digits the outline's name carries ("8puz8holes.png": "8"); the puzzle's pictures start with them.
std::string prefixOf(const PuzzleDefinition& d) {
  const auto runs = digitRuns(d.outlineImage);
  return runs.empty() ? std::string() : runs.front();
}

TEST(PuzzleRules, PicturesCarryThePuzzlesPrefix) {
  for (const PuzzleDefinition* d : allPuzzles()) {
    SCOPED_TRACE(d->sceneName);
    const std::string prefix = prefixOf(*d);
    ASSERT_FALSE(prefix.empty()) << d->outlineImage;
    // Pieces are prefix + "piece" + a number, the numbers 1 … n each once.
    std::set<int> numbers;
    for (const PieceSpec& p : d->pieces) {
      const std::string head = prefix + "piece";
      ASSERT_EQ(p.image.rfind(head, 0), 0u) << p.image;
      ASSERT_GT(p.image.size(), head.size() + 4) << p.image;
      const std::string number = p.image.substr(head.size(), p.image.size() - head.size() - 4);
      EXPECT_EQ(p.image.substr(p.image.size() - 4), ".png") << p.image;
      EXPECT_EQ(digitRuns(number), std::vector<std::string>{number}) << p.image;
      numbers.insert(std::stoi(number));
    }
    EXPECT_EQ(numbers.size(), d->pieces.size());
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), static_cast<int>(d->pieces.size()));
    // Figures are prefix + a word.
    for (const FinaleActor& f : d->figures) {
      EXPECT_EQ(f.image.rfind(prefix, 0), 0u) << f.image;
      EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(f.image[prefix.size()]))) << f.image;
    }
    // The outline and the cover name the puzzle by its prefix only ("8puz8holes.png").
    for (const std::string& name : {d->outlineImage, d->coverImage}) {
      const auto runs = digitRuns(name);
      EXPECT_FALSE(runs.empty()) << name;
      for (const std::string& run : runs) EXPECT_EQ(run, prefix) << name;
    }
  }
}

TEST(PuzzleRules, TrayLayoutBackButtonAndReturnScales) {
  for (const PuzzleDefinition* d : allPuzzles()) {
    SCOPED_TRACE(d->sceneName);
    for (std::size_t i = 0; i < d->pieces.size(); ++i) {
      const PieceSpec& p = d->pieces[i];
      EXPECT_GE(p.trayScale, 0.21) << p.image;
      EXPECT_LE(p.trayScale, 0.9) << p.image;
      EXPECT_LE(std::abs(p.snapPoint.x - p.windowCentre.x), 1) << p.image;
      EXPECT_LE(std::abs(p.snapPoint.y - p.windowCentre.y), 1) << p.image;
      // Two pieces built on one slot would hide each other in the tray.
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_FALSE(d->pieces[j].traySlot.x == p.traySlot.x && d->pieces[j].traySlot.y == p.traySlot.y)
            << p.image << " shares its tray slot with " << d->pieces[j].image;
    }
  }
  for (const Rules& r : rules()) {
    const PuzzleDefinition* d = findPuzzle(r.scene);
    ASSERT_NE(d, nullptr) << r.scene;
    SCOPED_TRACE(r.scene);
    for (std::size_t i = 0; i < d->pieces.size(); ++i) {
      const PieceSpec& p = d->pieces[i];
      const std::size_t slot = i + 1;
      if (r.raises == Raises::Every) {
        EXPECT_TRUE(p.raisesBackButton) << p.image;
      }
      if (r.raises == Raises::FromSlot5) {
        EXPECT_EQ(p.raisesBackButton, slot >= 5) << p.image;
      }
      if (r.homeAtTrayScale) {
        EXPECT_EQ(p.returnScale, p.trayScale) << p.image;
      }
    }
  }
}

}  // namespace
}  // namespace wl::testing
