/*
 * Turns a loaded puzzle table into three tab-separated layouts and writes each to its own file.
 * The tray and placed pages share a background of outline, items shown at start, frame and button,
 * while the finished page starts from the cover and takes the whole stack. All text is built in
 * memory before the first file is written.
 */
#include "tools/puzzle_sheets.h"

#include <fstream>
#include <sstream>

namespace art {
namespace {

// (cx, cy) is the centre; w and h stay unscaled, and the scale cell is left out when it is 1.
void place(std::ostream& out, const std::string& name, double cx, double cy, double w, double h, double scale = 1) {
  out << "place\t" << name << '\t' << cx << '\t' << cy << '\t' << w << '\t' << h << "\tcentre";
  if (scale != 1) out << '\t' << scale;
  out << '\n';
}

// A Box is held by its top-left corner: 96.5 with width 385 gives centre x 289.
void placeBox(std::ostream& out, const std::string& name, const Box& b) {
  place(out, name, b.x + b.width / 2, b.y + b.height / 2, b.width, b.height);
}

void frameAndButton(std::ostream& out) {
  out << "place\tpuzzleback2.png\t-106.5\t-20\t693\t360\ttopleft\n";
  place(out, "back-button.png", 438, 290, 60, 45);
}

bool write(const std::string& path, const std::string& text, std::string& error) {
  std::ofstream file(path);
  file << text;
  if (!file) error = "cannot write " + path;
  return static_cast<bool>(file);
}

}  // namespace

bool writePuzzleSheets(const PuzzleTable& t, const std::string& dir, std::string& error) {
  std::ostringstream tray, placed, done;
  // Ten digits, since a stream's default of six would cut 1234.5678 to 1234.57.
  tray.precision(10);
  placed.precision(10);
  done.precision(10);
  const Box& w = kPictureWindow;
  for (std::ostringstream* s : {&tray, &placed}) {
    *s << "place\tback.jpg\t94\t0\t387\t322\ttopleft\n";
    placeBox(*s, t.outline, w);
    for (const StackItem& item : t.stack)
      if (item.shownAtStart) placeBox(*s, item.image, item.box);
    frameAndButton(*s);
  }
  tray << "title\t" << t.name << ": the pieces in the tray, at their tray scale\n";
  for (const PieceRow& p : t.pieces) place(tray, p.image, p.trayX, p.trayY, p.width, p.height, p.trayScale);
  tray << "picture\t" << t.outline << '\n';
  for (const PieceRow& p : t.pieces) tray << "picture\t" << p.image << '\n';

  placed << "title\t" << t.name << ": every piece placed, the instant before completion\n";
  for (const PieceRow& p : t.pieces) placeBox(placed, p.image, p.box());
  placed << "picture\t" << t.cover << '\n';

  done << "title\t" << t.name << ": completed, the cover with its figures and objects\n";
  done << "place\tback.jpg\t94\t0\t387\t322\ttopleft\n";
  placeBox(done, t.cover, w);
  for (const StackItem& item : t.stack) placeBox(done, item.image, item.box);
  frameAndButton(done);
  // Figures marked later are not on the stack, so they appear here as single pictures without a
  // place line.
  for (const FigureRow& f : t.figures) done << "picture\t" << f.image << '\n';
  done << "picture\t" << t.thumbnail << '\n';

  const std::string base = dir + "/" + t.name;
  // The first failed write stops the rest; pages already written stay.
  return write(base + "-tray.tsv", tray.str(), error) && write(base + "-placed.tsv", placed.str(), error) &&
         write(base + "-done.tsv", done.str(), error);
}

}  // namespace art
