// A puzzle's layered drawing (art/puzzles/puzzleN.svg), drawn layer by layer in content units.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/puzzle_table.h"

typedef struct _RsvgHandle RsvgHandle;

namespace art {

class PuzzleDrawing {
 public:
  PuzzleDrawing() = default;
  PuzzleDrawing(const PuzzleDrawing&) = delete;
  PuzzleDrawing& operator=(const PuzzleDrawing&) = delete;
  ~PuzzleDrawing();

  // Loads the file; it must map its user units onto the picture window (viewBox "96.5 0 385 320").
  bool load(const std::string& path, std::string& error);

  bool has(const std::string& id) const;

  // Draws the element with this id; cr's user space must be content units. A shape (id "shape-…") is
  // drawn filled solid black whatever paint the file gives it, so its alpha is the cut.
  bool draw(cairo_t* cr, const std::string& id, std::string& error) const;

 private:
  RsvgHandle* handle_ = nullptr;
  std::string path_;
};

// A transparent surface showing `box` at `scale` pixels per content unit; *cr maps content units.
cairo_surface_t* newCanvas(const Box& box, int scale, cairo_t** cr);

}  // namespace art
