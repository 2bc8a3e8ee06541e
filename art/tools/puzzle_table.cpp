/*
 * Reads each puzzle's art table together with the numbers file taken from the game's definition,
 * and joins the two by picture name into one PuzzleTable. The numbers give sizes and positions;
 * the table adds kinds, layers, backdrops and joints, and the order of its lines becomes the order
 * of the stack. Faults in either text come back through TableFile as path, line and reason.
 * loadPuzzleManifest() runs this for every table found and turns the pictures each one yields into
 * manifest entries.
 */
#include "tools/puzzle_table.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <sstream>

#include "tools/manifest.h"
#include "tools/tsv.h"

namespace art {
namespace {

// A number of the table; anything that is not wholly a finite number is a broken table.
bool number(const std::string& text, double& out) {
  if (text.empty()) return false;
  // The classic locale keeps the decimal point a point whatever the global locale is.
  std::istringstream ss(text);
  ss.imbue(std::locale::classic());
  ss >> out;
  // The stream is tested before peek(), because peeking at a stream already at its end sets its
  // fail bit. Text left over, as in "12px", makes the number invalid.
  return ss && ss.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

// A bare file name with no directory; the suffix alone, ".png", is refused, and the case of the
// suffix counts.
bool pictureName(const std::string& s, bool allowJpeg) {
  auto ends = [&](const char* suffix) {
    const std::string x = suffix;
    return s.size() > x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
  };
  return s.find('/') == std::string::npos && (ends(".png") || (allowJpeg && ends(".jpg")));
}

// "#rrggbb".
bool colour(const std::string& text, Rgb& out) {
  // Length and digits are checked first because strtol would accept a sign or stop early without
  // complaint. "#ff8000" becomes 1, 128/255 (about 0.502) and 0.
  if (text.size() != 7 || text[0] != '#') return false;
  for (size_t i = 1; i < 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  const long v = std::strtol(text.c_str() + 1, nullptr, 16);
  out = {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
  return true;
}

// The first run of digits in the file's stem: puzzle12.tsv gives 12, and a stem without digits
// gives 0.
int puzzleNumber(const std::string& path) {
  const std::string stem = std::filesystem::path(path).stem().string();
  const auto digits = stem.find_first_of("0123456789");
  return digits == std::string::npos ? 0 : std::atoi(stem.c_str() + digits);
}

}  // namespace

// Null when no figure has this picture. The pointer goes into `figures`, so it lasts until that
// vector changes.
const FigureRow* PuzzleTable::figure(const std::string& image) const {
  for (const FigureRow& f : figures)
    if (f.image == image) return &f;
  return nullptr;
}

// The casts lose nothing, as loadNumbers() has refused any piece or figure whose width or height
// is not whole.
std::vector<PuzzleTable::Output> PuzzleTable::outputs() const {
  std::vector<Output> out{{outline, 385, 320}, {cover, 385, 320}, {thumbnail, kThumbnailWidth, kThumbnailHeight}};
  for (const PieceRow& p : pieces) out.push_back({p.image, static_cast<int>(p.width), static_cast<int>(p.height)});
  for (const FigureRow& f : figures) out.push_back({f.image, static_cast<int>(f.width), static_cast<int>(f.height)});
  return out;
}

namespace {

// What the game's definition says of a puzzle, as wavelorn-puzzle-numbers wrote it.
struct Numbers {
  std::string outline, cover;
  std::vector<PieceRow> pieces;    // numbers only: kind and layer are the art table's
  std::vector<FigureRow> figures;  // numbers only; shown is Start or Completion
};

// A table's lines without comments and blank lines, each with its line number, and the reason for
// a fault, named by file and line.
class TableFile {
 public:
  // Keeps a reference to the caller's error string, which must outlive this object.
  TableFile(std::string path, std::string& error) : path_(std::move(path)), error_(error) {}

  bool read() {
    std::ifstream in(path_);
    if (!in) {
      error_ = "cannot read " + path_;
      return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      // Lines with Windows endings lose their '\r' here, so that it does not stick to the last
      // cell. Skipped lines are still counted, which keeps reported line numbers true to the file.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] != '#') lines_.emplace_back(lineNo, line);
    }
    return true;
  }
  const std::vector<std::pair<int, std::string>>& lines() const { return lines_; }

  int at = 0;  // the line a fault is reported on; 0 for the file as a whole
  // Returns false so that a caller can set the reason and leave in one statement.
  bool fail(const std::string& why) {
    error_ = path_ + ":" + std::to_string(at) + ": " + why;
    return false;
  }

 private:
  std::string path_;
  std::string& error_;
  std::vector<std::pair<int, std::string>> lines_;
};

// Sizes become pixel counts, so 0 and 12.5 are both refused.
bool wholeSize(double w, double h) { return w >= 1 && h >= 1 && w == std::floor(w) && h == std::floor(h); }

// Fills `n` from the numbers file and stops at the first bad line. Cell counts include the leading
// word, so a piece with 8 values has 9 cells, and the count is tested before any cell is read.
bool loadNumbers(const std::string& path, Numbers& n, std::string& error) {
  TableFile file(path, error);
  if (!file.read()) return false;
  auto fail = [&](const std::string& why) { return file.fail(why); };
  for (const auto& [at, line] : file.lines()) {
    file.at = at;
    const auto c = splitTabs(line);
    if (c[0] == "outline" || c[0] == "cover") {
      // The cover may pass here as .png or .jpg; loadPuzzleTable() then insists on .jpg.
      if (c.size() != 2 || !pictureName(c[1], c[0] == "cover")) return fail("bad " + c[0] + " line");
      (c[0] == "outline" ? n.outline : n.cover) = c[1];
    } else if (c[0] == "piece") {
      PieceRow p;
      if (c.size() != 9 || !pictureName(c[1], false)) return fail("a piece needs 8 cells: image width height snap-x snap-y tray-x tray-y tray-scale");
      p.image = c[1];
      if (!number(c[2], p.width) || !number(c[3], p.height) || !number(c[4], p.snapX) || !number(c[5], p.snapY) ||
          !number(c[6], p.trayX) || !number(c[7], p.trayY) || !number(c[8], p.trayScale))
        return fail("a number of piece " + p.image + " is not a number");
      if (!wholeSize(p.width, p.height)) return fail("piece " + p.image + " needs a whole size");
      if (p.trayScale <= 0 || p.trayScale > 1) return fail("piece " + p.image + " has a tray scale outside (0, 1]");
      n.pieces.push_back(p);
    } else if (c[0] == "figure") {
      FigureRow f;
      if (c.size() != 9 || !pictureName(c[1], false) || (c[8] != "yes" && c[8] != "no"))
        return fail("a figure needs 8 cells: image width height x y anchor-x anchor-y shown-at-start");
      f.image = c[1];
      if (!number(c[2], f.width) || !number(c[3], f.height) || !number(c[4], f.x) || !number(c[5], f.y) ||
          !number(c[6], f.anchorX) || !number(c[7], f.anchorY))
        return fail("a number of figure " + f.image + " is not a number");
      if (!wholeSize(f.width, f.height)) return fail("figure " + f.image + " needs a whole size");
      // The definition tells just whether a figure is there from the start; the art table may
      // later refine Completion to Waiting or Later.
      f.shown = c[8] == "yes" ? FigureRow::Shown::Start : FigureRow::Shown::Completion;
      n.figures.push_back(f);
    } else {
      return fail("unknown line \"" + c[0] + "\"");
    }
  }
  file.at = 0;
  if (n.outline.empty() || n.cover.empty()) return fail("the numbers need an outline and a cover line");
  return true;
}

// Null when no row has this picture; otherwise a pointer into `rows`, valid while that vector is
// unchanged.
template <class Row>
const Row* byImage(const std::vector<Row>& rows, const std::string& image) {
  for (const Row& r : rows)
    if (r.image == image) return &r;
  return nullptr;
}

}  // namespace

// The shared stem ties the two files together: tables/puzzle3.tsv is paired with puzzle3.tsv in
// the numbers directory.
std::string puzzleNumbersPath(const std::string& numbersDir, const std::string& tablePath) {
  return numbersDir + "/" + std::filesystem::path(tablePath).stem().string() + ".tsv";
}

// Starts from an empty table, reads the numbers first because piece and figure lines are looked up
// in them, then checks the references between rows. On failure `table` may be partly filled and
// must not be used.
bool loadPuzzleTable(const std::string& path, const std::string& numbersPath, PuzzleTable& table,
                     std::string& error) {
  table = PuzzleTable{};
  table.name = std::filesystem::path(path).stem().string();
  Numbers numbers;
  if (!loadNumbers(numbersPath, numbers, error)) return false;
  table.outline = numbers.outline;
  table.cover = numbers.cover;
  TableFile file(path, error);
  if (!file.read()) return false;
  auto fail = [&](const std::string& why) { return file.fail(why); };
  // Names of the pictures this puzzle produces, begun with the two that come from the numbers
  // file, so no line can claim either again.
  std::set<std::string> names{table.outline, table.cover};
  for (const auto& [at, line] : file.lines()) {
    file.at = at;
    const auto c = splitTabs(line);
    const std::string& what = c[0];
    if (what == "thumbnail") {
      if (c.size() != 2 || !pictureName(c[1], false)) return fail("bad thumbnail line");
      if (!table.thumbnail.empty()) return fail("a second thumbnail");
      table.thumbnail = c[1];
    } else if (what == "piece") {
      if (c.size() != 4) return fail("a piece needs 3 cells: image kind layer");
      const PieceRow* known = byImage(numbers.pieces, c[1]);
      if (!known) return fail(c[1] + " is no piece of the game's " + table.name);
      // A copy of the game's row, to which this line adds the kind and layer.
      PieceRow p = *known;
      if (c[2] == "figure-fragment") p.kind = PieceRow::Kind::FigureFragment;
      else if (c[2] == "object") p.kind = PieceRow::Kind::Object;
      else if (c[2] == "scenery") p.kind = PieceRow::Kind::Scenery;
      else return fail("kind \"" + c[2] + "\" is none of figure-fragment, object, scenery");
      p.layer = c[3];
      if (p.layer.empty()) return fail("piece " + p.image + " names no layer");
      if (p.kind == PieceRow::Kind::Scenery && p.layer != "scenery") return fail("a scenery piece's layer is scenery");
      table.pieces.push_back(p);
      // Object pieces join the same stack as figures, in line order, so moving a line in the table
      // changes the stacking. Fragments and scenery stay off it.
      if (p.kind == PieceRow::Kind::Object) table.stack.push_back({p.image, p.layer, p.box(), true, false});
    } else if (what == "figure") {
      if (c.size() != 3 && c.size() != 4) return fail("a figure needs 2 or 3 cells: image layer [waiting|later]");
      const FigureRow* known = byImage(numbers.figures, c[1]);
      if (!known) return fail(c[1] + " is no figure of the game's " + table.name);
      FigureRow f = *known;
      f.layer = c[2];
      if (f.layer.empty()) return fail("figure " + f.image + " names no layer");
      // The optional fourth cell refines a figure that appears at completion; one shown from the
      // start cannot also wait or come later.
      if (c.size() == 4) {
        if (f.shown == FigureRow::Shown::Start) return fail("figure " + f.image + " is shown from the start");
        if (c[3] == "waiting") f.shown = FigureRow::Shown::Waiting;
        else if (c[3] == "later") f.shown = FigureRow::Shown::Later;
        else return fail("\"" + c[3] + "\" is neither waiting nor later");
      }
      table.figures.push_back(f);
      // Later figures are still cut, being in table.figures, but are kept off the stack.
      if (f.shown != FigureRow::Shown::Later)
        table.stack.push_back({f.image, f.layer, f.box(), false, f.shown == FigureRow::Shown::Start,
                               f.shown == FigureRow::Shown::Waiting});
    } else if (what == "water" || what == "sand") {
      Backdrop b{what, {}};
      for (size_t i = 1; i < c.size(); ++i) {
        Rgb rgb;
        if (!colour(c[i], rgb)) return fail("\"" + c[i] + "\" is not a colour #rrggbb");
        b.stops.push_back(rgb);
      }
      if (b.stops.empty()) return fail("a " + what + " line needs at least one colour");
      table.backdrops.push_back(b);
      // Skips the duplicate check below: a backdrop's second cell is a colour, and two backdrops
      // may share one. Joints skip it too, since they name figures that have their own lines.
      continue;
    } else if (what == "joint") {
      JointRow j;
      if (c.size() != 7) return fail("a joint needs 6 cells: image-a rotation-1 rotation-2 image-b rotation-1 rotation-2");
      j.a = c[1];
      j.b = c[4];
      if (!number(c[2], j.a1) || !number(c[3], j.a2) || !number(c[5], j.b1) || !number(c[6], j.b2))
        return fail("a rotation of joint " + j.a + " " + j.b + " is not a number");
      table.joints.push_back(j);
      continue;
    } else {
      return fail("unknown line \"" + what + "\"");
    }
    // Reached by thumbnail, piece and figure lines, whose branches have made sure that c[1]
    // exists.
    if (!names.insert(c[1]).second) return fail(c[1] + " is made twice");
  }
  file.at = 0;
  if (table.thumbnail.empty()) return fail("the table needs a thumbnail line");
  if (table.cover.size() < 4 || table.cover.compare(table.cover.size() - 4, 4, ".jpg") != 0)
    return fail("the cover is a JPEG picture");
  // Every piece and figure the game plays with is cut, each from a layer the table names.
  for (const PieceRow& p : numbers.pieces)
    if (!byImage(table.pieces, p.image)) return fail("the game's piece " + p.image + " has no line");
  for (const FigureRow& f : numbers.figures)
    if (!byImage(table.figures, f.image)) return fail("the game's figure " + f.image + " has no line");
  // Every game piece has a line by now, so an empty list means the game's definition has no pieces
  // either.
  if (table.pieces.empty()) return fail("the table lists no piece");
  for (const PieceRow& p : table.pieces) {
    if (p.kind != PieceRow::Kind::FigureFragment) continue;
    // Checked after all lines are read, so a fragment may stand above the figure whose layer it
    // shares. The joints below wait for the same reason.
    const bool known = std::any_of(table.figures.begin(), table.figures.end(),
                                   [&](const FigureRow& f) { return f.layer == p.layer; });
    if (!known) return fail("piece " + p.image + " is a fragment of layer " + p.layer + ", which no figure uses");
  }
  for (const JointRow& j : table.joints)
    for (const std::string* image : {&j.a, &j.b})
      if (!table.figure(*image)) return fail("joint names " + *image + ", which is no figure of the table");
  return true;
}

// Appends to `entries` and keeps what is there. A game puzzle without a table is refused up front,
// and a table without numbers fails in loadPuzzleTable(). On failure, entries added from earlier
// tables remain.
bool loadPuzzleManifest(const std::string& tableDir, const std::string& numbersDir,
                        std::vector<ManifestEntry>& entries, std::string& error) {
  const std::vector<std::string> tables = puzzleTablePaths(tableDir);
  // Every puzzle the game registers has its numbers written, and needs a table to be cut by.
  for (const std::string& numbers : puzzleTablePaths(numbersDir)) {
    const std::string name = std::filesystem::path(numbers).stem().string();
    const bool drawn = std::any_of(tables.begin(), tables.end(), [&](const std::string& t) {
      return std::filesystem::path(t).stem().string() == name;
    });
    if (!drawn) {
      error = "the game's " + name + " has no table " + tableDir + "/" + name + ".tsv";
      return false;
    }
  }
  std::set<std::string> names;
  // Names already in the manifest count too, so a puzzle picture cannot clash with another entry
  // or with a different puzzle's picture.
  for (const ManifestEntry& e : entries) names.insert(e.name);
  for (const std::string& path : tables) {
    PuzzleTable t;
    if (!loadPuzzleTable(path, puzzleNumbersPath(numbersDir, path), t, error)) return false;
    for (const PuzzleTable::Output& out : t.outputs()) {
      if (!names.insert(out.name).second) {
        error = out.name + " of " + t.name + " is made twice";
        return false;
      }
      entries.push_back({out.name, out.width, out.height, "puzzles/" + t.name + ".tsv"});
    }
  }
  return true;
}

std::vector<std::string> puzzleTablePaths(const std::string& dir) {
  std::vector<std::string> paths;
  std::error_code ec;
  // With an error code given, a directory that cannot be opened yields an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("puzzle", 0) == 0 && entry.path().extension() == ".tsv") paths.push_back(entry.path().string());
  }
  // Directory order is unspecified, and sorting as text would put puzzle10 before puzzle2, so the
  // paths are ordered by number.
  std::sort(paths.begin(), paths.end(),
            [](const std::string& a, const std::string& b) { return puzzleNumber(a) < puzzleNumber(b); });
  return paths;
}

}  // namespace art
