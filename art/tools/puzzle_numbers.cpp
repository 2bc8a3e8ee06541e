// Writes the numbers of every puzzle the game registers, taken from its definition, for the art tools:
// one file per puzzle, DIR/puzzleN.tsv, so that the drawings are cut exactly where the game plays.
//
//   wavelorn-puzzle-numbers DIR
//
// A file is rewritten only when its text changes, so that only the puzzles whose numbers changed are
// cut again. The format is read by art/tools/puzzle_table.cpp.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "puzzles/registry.h"

namespace {

// The shortest text that reads back as the same number.
std::string number(double v) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

std::string numbersOf(const wl::PuzzleDefinition& d) {
  std::ostringstream out;
  out << "# The numbers of " << d.sceneName << " as the game's definition gives them (made by the build).\n"
      << "outline\t" << d.outlineImage << "\ncover\t" << d.coverImage << "\n"
      << "# piece\timage\twidth\theight\tsnap x\tsnap y\ttray x\ttray y\ttray scale\n";
  for (const wl::PieceSpec& p : d.pieces)
    out << "piece\t" << p.image << '\t' << number(p.width) << '\t' << number(p.height) << '\t'
        << number(p.snapPoint.x) << '\t' << number(p.snapPoint.y) << '\t' << number(p.traySlot.x) << '\t'
        << number(p.traySlot.y) << '\t' << number(p.trayScale) << '\n';
  out << "# figure\timage\twidth\theight\tx\ty\tanchor x\tanchor y\tshown at start\n";
  for (const wl::FinaleActor& f : d.figures)
    out << "figure\t" << f.image << '\t' << number(f.width) << '\t' << number(f.height) << '\t'
        << number(f.position.x) << '\t' << number(f.position.y) << '\t' << number(f.anchor.x) << '\t'
        << number(f.anchor.y) << '\t' << (f.shownAtStart ? "yes" : "no") << '\n';
  return out.str();
}

bool writeIfChanged(const std::filesystem::path& path, const std::string& text) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in && std::string(std::istreambuf_iterator<char>(in), {}) == text) return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const wl::PuzzleDefinition* d : wl::allPuzzles()) {
    const auto path = dir / (d->sceneName + ".tsv");
    if (!writeIfChanged(path, numbersOf(*d))) {
      std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  return 0;
}
