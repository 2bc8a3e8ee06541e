// Each puzzle definition against the check tables under tests/puzzle/tables, cell by cell: the
// puzzle's own fields, its pieces, its figures, its extra effects and their looks. The tables
// are a second copy of each puzzle's design, made apart from the definitions, so a slip in
// either copy shows up here as a named cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "puzzles/registry.h"
#include "tests/puzzle/table_file.h"

namespace wl::testing {
namespace {

// Cells are paired with columns by position: tableMismatches compares cell c of a row with the
// getter at index c, so the order here must be the order in the piece tables, and a row must have
// exactly these 13 cells. The table's own heading line is skipped on reading, so the names serve
// only the messages. The slot is no field of a piece; it is the place in the list plus one, so its
// cell also catches rows or pieces that were reordered.
const std::vector<TableColumn<PieceSpec>> kPieceColumns = {
    {"slot", [](const PieceSpec&, std::size_t i) -> CellValue { return static_cast<double>(i + 1); }},
    {"image", [](const PieceSpec& p, std::size_t) -> CellValue { return p.image; }},
    {"width", [](const PieceSpec& p, std::size_t) -> CellValue { return p.width; }},
    {"height", [](const PieceSpec& p, std::size_t) -> CellValue { return p.height; }},
    {"tray x", [](const PieceSpec& p, std::size_t) -> CellValue { return p.traySlot.x; }},
    {"tray y", [](const PieceSpec& p, std::size_t) -> CellValue { return p.traySlot.y; }},
    {"tray scale", [](const PieceSpec& p, std::size_t) -> CellValue { return p.trayScale; }},
    {"return scale", [](const PieceSpec& p, std::size_t) -> CellValue { return p.returnScale; }},
    {"window x", [](const PieceSpec& p, std::size_t) -> CellValue { return p.windowCentre.x; }},
    {"window y", [](const PieceSpec& p, std::size_t) -> CellValue { return p.windowCentre.y; }},
    {"snap x", [](const PieceSpec& p, std::size_t) -> CellValue { return p.snapPoint.x; }},
    {"snap y", [](const PieceSpec& p, std::size_t) -> CellValue { return p.snapPoint.y; }},
    {"raises back button", [](const PieceSpec& p, std::size_t) -> CellValue { return p.raisesBackButton; }},
};

// The order is that of the cells in the figure tables. The shown-at-start flag is a bool, so
// cellMatches accepts only "yes" or "no" for it; "true" or "1" in the table would be a mismatch.
const std::vector<TableColumn<FinaleActor>> kFigureColumns = {
    {"name", [](const FinaleActor& f, std::size_t) -> CellValue { return f.name; }},
    {"image", [](const FinaleActor& f, std::size_t) -> CellValue { return f.image; }},
    {"width", [](const FinaleActor& f, std::size_t) -> CellValue { return f.width; }},
    {"height", [](const FinaleActor& f, std::size_t) -> CellValue { return f.height; }},
    {"x", [](const FinaleActor& f, std::size_t) -> CellValue { return f.position.x; }},
    {"y", [](const FinaleActor& f, std::size_t) -> CellValue { return f.position.y; }},
    {"anchor x", [](const FinaleActor& f, std::size_t) -> CellValue { return f.anchor.x; }},
    {"anchor y", [](const FinaleActor& f, std::size_t) -> CellValue { return f.anchor.y; }},
    {"shown at start", [](const FinaleActor& f, std::size_t) -> CellValue { return f.shownAtStart; }},
};

using Puzzle = const PuzzleDefinition*;
// The list items are pointers here, so the getters take a reference to a pointer. List sizes are
// cast to double because a CellValue holds no integer type; the two counts are then compared as
// ordinary number cells.
const std::vector<TableColumn<Puzzle>> kPuzzleColumns = {
    {"scene", [](const Puzzle& d, std::size_t) -> CellValue { return d->sceneName; }},
    {"outline", [](const Puzzle& d, std::size_t) -> CellValue { return d->outlineImage; }},
    {"cover", [](const Puzzle& d, std::size_t) -> CellValue { return d->coverImage; }},
    {"shrink step", [](const Puzzle& d, std::size_t) -> CellValue { return d->shrinkStep; }},
    {"pieces", [](const Puzzle& d, std::size_t) -> CellValue { return static_cast<double>(d->pieces.size()); }},
    {"frame over placed pieces", [](const Puzzle& d, std::size_t) -> CellValue { return d->frameOverPlacedPieces; }},
    {"star burst removed off screen",
     [](const Puzzle& d, std::size_t) -> CellValue { return d->starBurstRemovedOffScreen; }},
    {"extra effects",
     [](const Puzzle& d, std::size_t) -> CellValue { return static_cast<double>(d->extraEffects.size()); }},
};

// An effect alone gives neither its scene name nor the snap points it may be placed by, so it
// travels with its puzzle. Both pointers are borrowed: the definition and its effect list must
// outlive this record and stay unmodified.
struct EffectOf {
  const PuzzleDefinition* def;
  const FinaleEffect* fx;
};

// Where the effect stands once the completion steps have run: its build position, or the
// snap point of the piece it is placed by, plus the offset.
Point placeAfterCompletion(const EffectOf& e) {
  // Without the completion flag, the completion place is ignored even if it is filled in.
  if (!e.fx->placedAtCompletion) return e.fx->position;
  Point at = e.fx->completionPlace.offset;
  // The first piece with the named image decides. With an offset of (5, -3) and a snap point of
  // (208, 170) the effect ends at (213, 167).
  for (const PieceSpec& p : e.def->pieces)
    if (p.image == e.fx->completionPlace.relativeToPiece) return {at.x + p.snapPoint.x, at.y + p.snapPoint.y};
  // With no piece named, the offset is itself the position on the stage.
  if (e.fx->completionPlace.relativeToPiece.empty()) return at;
  // A position this far out disagrees with any plausible table cell, so a misspelt piece name
  // shows up as mismatches in both completion columns instead of passing as a bare offset.
  return {-1e9, -1e9};  // placed by a piece the puzzle does not have
}

// The plain x and y are the build position; the last two columns are worked out by
// placeAfterCompletion. An effect that is not moved at completion therefore needs the same pair of
// numbers twice in its row.
const std::vector<TableColumn<EffectOf>> kEffectColumns = {
    {"scene", [](const EffectOf& e, std::size_t) -> CellValue { return e.def->sceneName; }},
    {"name", [](const EffectOf& e, std::size_t) -> CellValue { return e.fx->name; }},
    {"look", [](const EffectOf& e, std::size_t) -> CellValue { return e.fx->lookName; }},
    {"rate", [](const EffectOf& e, std::size_t) -> CellValue { return e.fx->rate; }},
    {"time ms", [](const EffectOf& e, std::size_t) -> CellValue { return e.fx->timeMs; }},
    {"looping", [](const EffectOf& e, std::size_t) -> CellValue { return e.fx->looping; }},
    {"x", [](const EffectOf& e, std::size_t) -> CellValue { return e.fx->position.x; }},
    {"y", [](const EffectOf& e, std::size_t) -> CellValue { return e.fx->position.y; }},
    {"rotation", [](const EffectOf& e, std::size_t) -> CellValue { return e.fx->rotation; }},
    {"x after completion", [](const EffectOf& e, std::size_t) -> CellValue { return placeAfterCompletion(e).x; }},
    {"y after completion", [](const EffectOf& e, std::size_t) -> CellValue { return placeAfterCompletion(e).y; }},
};

// The words are those the looks table uses. The switch has no default, so a compiler can warn when
// a new blend mode is not handled; until then such a mode reads "?" and fails against a table that
// names it.
std::string blendName(BlendMode b) {
  switch (b) {
    case BlendMode::Normal:
      return "normal";
    case BlendMode::Additive:
      return "additive";
    case BlendMode::Subtractive:
      return "subtractive";
  }
  return "?";
}

// A column's getter is a plain function pointer, so its lambda can capture nothing, not even a
// pointer to the wanted member. The macro writes the field name into each lambda instead.
#define LOOK_NUMBER(column, field)                                                       \
  {                                                                                      \
    column, [](const EffectOf& e, std::size_t) -> CellValue { return e.fx->look.field; } \
  }
// The looks table has one row per effect, not one per distinct look: it is compared with the same
// effect list as the effects table. Two effects that share a look need two rows, in effect order.
const std::vector<TableColumn<EffectOf>> kLookColumns = {
    {"scene", [](const EffectOf& e, std::size_t) -> CellValue { return e.def->sceneName; }},
    {"look", [](const EffectOf& e, std::size_t) -> CellValue { return e.fx->lookName; }},
    {"image", [](const EffectOf& e, std::size_t) -> CellValue { return e.fx->look.image; }},
    LOOK_NUMBER("width", width),
    LOOK_NUMBER("height", height),
    LOOK_NUMBER("start speed", startSpeed),
    LOOK_NUMBER("speed variation", speedVariation),
    LOOK_NUMBER("direction", direction),
    LOOK_NUMBER("spread", spread),
    LOOK_NUMBER("alpha", alpha),
    LOOK_NUMBER("alpha variation", alphaVariation),
    LOOK_NUMBER("fade in", fadeIn),
    LOOK_NUMBER("fade out", fadeOut),
    LOOK_NUMBER("fade out after ms", fadeOutDelayMs),
    LOOK_NUMBER("scale", scale),
    LOOK_NUMBER("scale variation", scaleVariation),
    LOOK_NUMBER("growth", scaleGrowth),
    LOOK_NUMBER("weight", weight),
    LOOK_NUMBER("rotation spread", rotationSpread),
    LOOK_NUMBER("spin", spin),
    {"shape",
     [](const EffectOf& e, std::size_t) -> CellValue {
       // The explicit string makes sure the variant holds text; under older variant rules a bare
       // character pointer would turn into a bool. Every shape other than Point reads as "ring".
       return std::string(e.fx->look.shape == ParticleLook::Shape::Point ? "point" : "ring");
     }},
    {"follows emitter rotation",
     [](const EffectOf& e, std::size_t) -> CellValue { return e.fx->look.followsEmitterRotation; }},
    {"removed off screen", [](const EffectOf& e, std::size_t) -> CellValue { return e.fx->look.removedOffScreen; }},
    LOOK_NUMBER("lifetime ms", lifetimeMs),
    {"blend", [](const EffectOf& e, std::size_t) -> CellValue { return blendName(e.fx->look.blend); }},
};
#undef LOOK_NUMBER

// The puzzles the tables were written for, in the tables' order: the registry's first ones.
std::vector<Puzzle> writtenPuzzles() {
  const std::vector<Puzzle>& all = allPuzzles();
  // Taking the smaller count keeps the range below inside the registry's list. With 12 rows and 14
  // puzzles the first 12 are taken; with a missing table none are, which the row count asserted in
  // the first test reports.
  const std::size_t written = std::min(all.size(), readTable("puzzles.tsv").size());
  return std::vector<Puzzle>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(written));
}

// A missing definition ends the calling test with a named exception, which GoogleTest reports as a
// failure, instead of a null dereference.
const PuzzleDefinition& written(const std::string& sceneName) {
  const PuzzleDefinition* d = findPuzzle(sceneName);
  if (!d) throw std::runtime_error("no definition " + sceneName);
  return *d;
}

// The order is puzzle by puzzle, then as listed in each definition, and the rows of both effect
// tables must follow it. The loop variable has to stay a reference, because its address is kept: a
// copy would leave a dangling pointer.
std::vector<EffectOf> everyEffect() {
  std::vector<EffectOf> out;
  for (const PuzzleDefinition* d : writtenPuzzles())
    for (const FinaleEffect& fx : d->extraEffects) out.push_back({d, &fx});
  return out;
}

std::string joined(const std::vector<std::string>& messages) {
  std::string out;
  for (const std::string& m : messages) out += "\n  " + m;
  return out;
}

// The registry may hold more puzzles than the tables were written for; the first ones are these.
TEST(Transcription, TheWrittenPuzzlesMatchTheirTableRow) {
  const std::vector<Puzzle>& all = allPuzzles();
  const auto table = readTable("puzzles.tsv");
  // The exact count also catches a missing or shortened table, which would otherwise shrink the
  // list from writtenPuzzles and leave the other tests with fewer puzzles to check.
  ASSERT_EQ(table.size(), 12u);
  ASSERT_GE(all.size(), table.size());
  // This runs over the whole registry, so puzzles beyond the tables must keep the gapless
  // numbering too.
  for (std::size_t k = 0; k < all.size(); ++k) EXPECT_EQ(all[k]->sceneName, "puzzle" + std::to_string(k + 1));
  const auto bad = tableMismatches(writtenPuzzles(), table, kPuzzleColumns);
  EXPECT_TRUE(bad.empty()) << joined(bad);
}

TEST(Transcription, PiecesAndFiguresMatchTheTablesCellByCell) {
  for (const PuzzleDefinition* d : writtenPuzzles()) {
    SCOPED_TRACE(d->sceneName);
    const auto pieces = readTable(d->sceneName + "_pieces.tsv");
    // Stopping here names the path that gave no rows, which is clearer than a bare count mismatch.
    // It also means that each written puzzle needs a piece table and a figure table with at least
    // one row.
    ASSERT_FALSE(pieces.empty()) << "no table " << tablePath(d->sceneName + "_pieces.tsv");
    const auto badPieces = tableMismatches(d->pieces, pieces, kPieceColumns);
    EXPECT_TRUE(badPieces.empty()) << joined(badPieces);
    const auto figures = readTable(d->sceneName + "_figures.tsv");
    ASSERT_FALSE(figures.empty()) << "no table " << tablePath(d->sceneName + "_figures.tsv");
    const auto badFigures = tableMismatches(d->figures, figures, kFigureColumns);
    EXPECT_TRUE(badFigures.empty()) << joined(badFigures);
  }
}

TEST(Transcription, ExtraEffectsAndTheirLooksMatchTheTables) {
  // One list serves both tables, so a row number in either kind of message refers to the same
  // effect.
  const auto effects = everyEffect();
  const auto badEffects = tableMismatches(effects, readTable("effects.tsv"), kEffectColumns);
  EXPECT_TRUE(badEffects.empty()) << joined(badEffects);
  const auto badLooks = tableMismatches(effects, readTable("looks.tsv"), kLookColumns);
  EXPECT_TRUE(badLooks.empty()) << joined(badLooks);
}

// The comparison itself: one changed number, name or flag anywhere in a row is one named
// mismatch, and so is a changed cell on the table's side.
TEST(Transcription, OneSlipInEitherCopyIsCaughtAndNamed) {
  // The column text must equal a name in kPieceColumns, since it is searched for in the message.
  struct PieceSlip {
    const char* column;
    void (*slip)(PieceSpec&);
  };
  // Each entry alters one field and must really change the fifth piece of puzzle 7, or no mismatch
  // would arise. The slot has no entry because it comes from the index.
  const PieceSlip pieceSlips[] = {
      {"image", [](PieceSpec& p) { p.image = "8piece9.png"; }},
      {"width", [](PieceSpec& p) { p.width += 1; }},
      {"height", [](PieceSpec& p) { p.height -= 1; }},
      {"tray x", [](PieceSpec& p) { p.traySlot.x += 0.5; }},
      {"tray y", [](PieceSpec& p) { p.traySlot.y += 1; }},
      {"tray scale", [](PieceSpec& p) { p.trayScale += 0.05; }},
      {"return scale", [](PieceSpec& p) { p.returnScale -= 0.05; }},
      {"window x", [](PieceSpec& p) { p.windowCentre.x -= 1; }},
      {"window y", [](PieceSpec& p) { p.windowCentre.y += 0.5; }},
      {"snap x", [](PieceSpec& p) { p.snapPoint.x += 0.5; }},
      {"snap y", [](PieceSpec& p) { p.snapPoint.y -= 0.5; }},
      {"raises back button", [](PieceSpec& p) { p.raisesBackButton = !p.raisesBackButton; }},
  };
  const auto table = readTable("puzzle7_pieces.tsv");
  // The unaltered copies must agree first; only then does a single mismatch below prove that the
  // slip caused it.
  ASSERT_TRUE(tableMismatches(written("puzzle7").pieces, table, kPieceColumns).empty());
  for (const auto& s : pieceSlips) {
    // A fresh copy for each slip keeps the slips from adding up and leaves the shared definition
    // untouched.
    auto pieces = written("puzzle7").pieces;
    s.slip(pieces[4]);
    const auto bad = tableMismatches(pieces, table, kPieceColumns);
    ASSERT_EQ(bad.size(), 1u) << s.column << joined(bad);
    // Index 4 is the fifth piece, so the message starts with row 5 and repeats the slot cell in
    // brackets. The closing colon ensures that the whole column name matched.
    EXPECT_NE(bad[0].find(std::string("row 5 (5), ") + s.column + ":"), std::string::npos) << bad[0];
  }

  struct FigureSlip {
    const char* column;
    void (*slip)(FinaleActor&);
  };
  // Most of these set fixed values, so each must differ from what the fourth figure of puzzle 8
  // holds; if that figure is changed to one of them, its entry needs a new value.
  const FigureSlip figureSlips[] = {
      {"name", [](FinaleActor& f) { f.name = "crab claw"; }},
      {"image", [](FinaleActor& f) { f.image = "11crabrc.png"; }},
      {"width", [](FinaleActor& f) { f.width = 32; }},
      {"height", [](FinaleActor& f) { f.height = 82; }},
      {"x", [](FinaleActor& f) { f.position.x = 359; }},
      {"y", [](FinaleActor& f) { f.position.y = 230; }},
      {"anchor x", [](FinaleActor& f) { f.anchor.x = 0.5; }},
      {"anchor y", [](FinaleActor& f) { f.anchor.y = 0.5; }},
      {"shown at start", [](FinaleActor& f) { f.shownAtStart = true; }},
  };
  const auto figureTable = readTable("puzzle8_figures.tsv");
  ASSERT_TRUE(tableMismatches(written("puzzle8").figures, figureTable, kFigureColumns).empty());
  for (const auto& s : figureSlips) {
    auto figures = written("puzzle8").figures;
    s.slip(figures[3]);  // the left claw, turned about a corner of its own
    const auto bad = tableMismatches(figures, figureTable, kFigureColumns);
    ASSERT_EQ(bad.size(), 1u) << s.column << joined(bad);
    // The leading comma and space matter: a search for "x:" alone would also be satisfied by a
    // message about "anchor x".
    EXPECT_NE(bad[0].find(std::string(", ") + s.column + ":"), std::string::npos) << bad[0];
  }

  struct TableSlip {
    const char* what;
    std::size_t row, cell;
    const char* text;
  };
  // Row and cell count from 0: row 8, cell 7 is the ninth piece's return scale, and row 2, cell 10
  // the third piece's snap x. The stray letter is caught because strtod stops before it, short of
  // the end of the text.
  const TableSlip tableSlips[] = {
      {"a digit changed", 8, 7, "0.45"},
      {"a number with a stray letter", 2, 10, "349.5x"},
      {"an empty cell", 0, 3, ""},
      {"yes for no", 3, 12, "yes"},
  };
  const auto pieces11 = readTable("puzzle11_pieces.tsv");
  ASSERT_TRUE(tableMismatches(written("puzzle11").pieces, pieces11, kPieceColumns).empty());
  for (const auto& s : tableSlips) {
    auto rows = pieces11;
    rows[s.row][s.cell] = s.text;
    EXPECT_EQ(tableMismatches(written("puzzle11").pieces, rows, kPieceColumns).size(), 1u) << s.what;
  }

  // A missing or an extra row, a short row, and a table that is not there at all.
  auto shorter = written("puzzle7").pieces;
  // The remaining pieces still match their rows, so the differing row count is the only message.
  shorter.pop_back();
  EXPECT_EQ(tableMismatches(shorter, table, kPieceColumns).size(), 1u);
  auto narrow = table;
  // A row with 12 cells for 13 columns gives one message and its cells are not compared, so a
  // shifted row does not flood the report.
  narrow[2].pop_back();
  EXPECT_EQ(tableMismatches(written("puzzle7").pieces, narrow, kPieceColumns).size(), 1u);
  EXPECT_FALSE(tableMismatches(written("puzzle7").pieces, readTable("puzzle13_pieces.tsv"), kPieceColumns).empty());
}

}  // namespace
}  // namespace wl::testing
