// A puzzle's cutting table (art/puzzles/puzzleN.tsv): which pictures to cut from its drawing, from which
// layers; where they go and how large they are comes from the game's definition of the puzzle.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/manifest.h"

namespace art {

// A rectangle in content units of the 480 x 320 screen.
struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

struct PieceRow {
  enum class Kind { FigureFragment, Object, Scenery };
  std::string image;
  double width = 0, height = 0, snapX = 0, snapY = 0;
  Kind kind = Kind::Scenery;
  std::string layer;
  double trayX = 0, trayY = 0, trayScale = 1;
  Box box() const { return {snapX - width / 2, snapY - height / 2, width, height}; }
};

struct FigureRow {
  // Waiting: hidden by the game until completion, but drawn in its place in the outline picture until
  // then, so that it does not pop in when it is shown.
  enum class Shown { Start, Completion, Waiting, Later };
  std::string image;
  double width = 0, height = 0, x = 0, y = 0, anchorX = 0.5, anchorY = 0.5;
  Shown shown = Shown::Completion;
  std::string layer;
  Box box() const { return {x - anchorX * width, y - anchorY * height, width, height}; }
};

// A colour of the drawing, as red, green and blue fractions.
struct Rgb {
  double r = 0, g = 0, b = 0;
};

// A stretch of the scenery's plain backdrop (water or sand): the colours of its gradient, top to bottom.
struct Backdrop {
  std::string what;  // "water" or "sand"
  std::vector<Rgb> stops;
};

// Two figure pictures that move as one character and must stay joined: the rotations each takes at the
// two turning extremes of the finale (at completion both are at 0).
struct JointRow {
  std::string a, b;
  double a1 = 0, a2 = 0, b1 = 0, b2 = 0;
};

// One picture drawn over the cover at completion: a figure or an object piece, bottom to top.
struct StackItem {
  std::string image, layer;
  Box box;
  bool isPiece = false;
  bool shownAtStart = false;
  bool inOutline = false;  // a waiting figure, drawn in the outline picture outside the holes
};

struct PuzzleTable {
  std::string name;  // "puzzle1", from the file name
  std::string outline, cover, thumbnail;
  std::vector<PieceRow> pieces;
  std::vector<FigureRow> figures;
  std::vector<StackItem> stack;  // figures (not those shown later) and object pieces, in table order
  std::vector<Backdrop> backdrops;
  std::vector<JointRow> joints;

  const FigureRow* figure(const std::string& image) const;

  // Every picture the table makes, with its logical size.
  struct Output {
    std::string name;
    int width, height;
  };
  std::vector<Output> outputs() const;
};

inline void PrintTo(const PuzzleTable& t, std::ostream* os) { *os << t.name; }

// The picture window: the cover's and the outline's place on the screen.
inline constexpr Box kPictureWindow{96.5, 0, 385, 320};
inline constexpr int kThumbnailWidth = 170, kThumbnailHeight = 144;

// Reads and checks a table together with the numbers the build wrote from the game's definition of the
// puzzle (wavelorn-puzzle-numbers); false with a reason (file and line) when anything is wrong with either,
// or when they do not name the same pieces and figures.
bool loadPuzzleTable(const std::string& path, const std::string& numbersPath, PuzzleTable& table,
                     std::string& error);

// Where the numbers of a table are: NUMBERS-DIR/puzzleN.tsv for .../puzzleN.tsv.
std::string puzzleNumbersPath(const std::string& numbersDir, const std::string& tablePath);

// Adds every picture of every puzzle to `entries`, with the size the game shows it at: the tables in
// `tableDir` with their numbers in `numbersDir`. False when a puzzle of the game has no table, or a
// picture is made twice.
bool loadPuzzleManifest(const std::string& tableDir, const std::string& numbersDir,
                        std::vector<ManifestEntry>& entries, std::string& error);

// Every puzzle*.tsv in a folder, in puzzle-number order.
std::vector<std::string> puzzleTablePaths(const std::string& dir);

}  // namespace art
