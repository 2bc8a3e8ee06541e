// The rules that hold across a puzzle's tables, each checked on every piece: the file-name
// prefix of its pictures, the layout of its tray, which snaps raise the back button, and
// whether pieces come home at the scale they were built with.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <optional>
#include <set>

#include "puzzles/registry.h"

namespace wl::testing {
namespace {

// Tray slots of a layout rule; y is empty where a puzzle places its column by hand.
struct Slot {
  double x;
  std::optional<double> y;
};

std::vector<Slot> column(double x, std::vector<double> ys) {
  std::vector<Slot> out;
  for (double y : ys) out.push_back({x, y});
  return out;
}
std::vector<Slot> columnOnly(double x, std::size_t n) { return std::vector<Slot>(n, Slot{x, std::nullopt}); }
std::vector<Slot> points(std::vector<Point> ps) {
  std::vector<Slot> out;
  for (Point p : ps) out.push_back({p.x, p.y});
  return out;
}
// Odd slots at x 22, even ones at x 62, stepping down by `dy` a slot or, in rows, a pair.
std::vector<Slot> twoColumns(std::size_t n, double dy, bool rows) {
  std::vector<Slot> out;
  for (std::size_t k = 1; k <= n; ++k)
    out.push_back({k % 2 ? 22.0 : 62.0, 28 + dy * static_cast<double>(rows ? (k - 1) / 2 : k - 1)});
  return out;
}

enum class Raises { AsListed, Every, FromSlot5 };

struct Rules {
  const char* scene;
  const char* prefix;
  std::vector<Slot> slots;
  Raises raises;
  bool homeAtTrayScale;  // every return scale equals its tray scale
};

const std::vector<Rules>& rules() {
  static const std::vector<Rules> all = {
      {"puzzle1", "1", columnOnly(42, 3), Raises::AsListed, true},
      {"puzzle2", "2", columnOnly(42, 4), Raises::AsListed, true},
      {"puzzle3", "3", column(42, {38, 98, 158, 218, 278}), Raises::Every, true},
      {"puzzle4", "4", column(42, {38, 98, 158, 218, 278}), Raises::Every, true},
      {"puzzle5", "5", column(42, {28, 83, 138, 188, 238, 293}), Raises::Every, false},
      {"puzzle6", "6", points({{22, 38}, {66, 38}, {22, 118}, {62, 118}, {26, 200}, {64, 198}, {22, 278}}),
       Raises::FromSlot5, true},
      {"puzzle7", "8", points({{19, 38}, {63, 38}, {19, 118}, {62, 118}, {26, 200}, {64, 198}, {22, 278}}),
       Raises::FromSlot5, true},
      {"puzzle8", "11", points({{19, 38}, {63, 38}, {19, 118}, {62, 118}, {24, 185}, {57, 198}, {22, 278}, {62, 278}}),
       Raises::FromSlot5, true},
      {"puzzle9", "7", twoColumns(10, 30, false), Raises::FromSlot5, false},
      {"puzzle10", "12", twoColumns(11, 50, true), Raises::FromSlot5, true},
      {"puzzle11", "10", twoColumns(12, 50, true), Raises::FromSlot5, false},
      {"puzzle12", "9", twoColumns(12, 50, true), Raises::FromSlot5, true},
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

TEST(PuzzleRules, PicturesCarryThePuzzlesPrefix) {
  ASSERT_EQ(rules().size(), allPuzzles().size());
  for (const Rules& r : rules()) {
    const PuzzleDefinition* d = findPuzzle(r.scene);
    ASSERT_NE(d, nullptr) << r.scene;
    SCOPED_TRACE(r.scene);
    const std::string prefix = r.prefix;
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
  for (const Rules& r : rules()) {
    const PuzzleDefinition& d = *findPuzzle(r.scene);
    SCOPED_TRACE(r.scene);
    ASSERT_EQ(d.pieces.size(), r.slots.size());
    for (std::size_t i = 0; i < d.pieces.size(); ++i) {
      const PieceSpec& p = d.pieces[i];
      const std::size_t slot = i + 1;
      EXPECT_EQ(p.traySlot.x, r.slots[i].x) << p.image;
      if (r.slots[i].y) {
        EXPECT_EQ(p.traySlot.y, *r.slots[i].y) << p.image;
      }
      if (r.raises == Raises::Every) {
        EXPECT_TRUE(p.raisesBackButton) << p.image;
      }
      if (r.raises == Raises::FromSlot5) {
        EXPECT_EQ(p.raisesBackButton, slot >= 5) << p.image;
      }
      if (r.homeAtTrayScale) {
        EXPECT_EQ(p.returnScale, p.trayScale) << p.image;
      }
      EXPECT_GE(p.trayScale, 0.21) << p.image;
      EXPECT_LE(p.trayScale, 0.9) << p.image;
      EXPECT_LE(std::abs(p.snapPoint.x - p.windowCentre.x), 1) << p.image;
      EXPECT_LE(std::abs(p.snapPoint.y - p.windowCentre.y), 1) << p.image;
    }
  }
  // Puzzle 10 leaves the twelfth place of its grid empty.
  for (const PieceSpec& p : puzzle10().pieces) EXPECT_FALSE(p.traySlot.x == 62 && p.traySlot.y == 278) << p.image;
}

}  // namespace
}  // namespace wl::testing
