// A puzzle's layered drawing (art/puzzles/puzzleN.svg), drawn layer by layer in content units.
#pragma once

#include <cairo.h>

#include <set>
#include <string>

#include "tools/puzzle_table.h"

using RsvgHandle = struct _RsvgHandle;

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

  // Draws a shape as draw() does, but without its clip path: the whole blob that a cut line divides.
  bool drawUnclipped(cairo_t* cr, const std::string& id, std::string& error) const;

  // Whether the element's own tag gives it a clip path.
  bool isClipped(const std::string& id) const { return clipped_.count(id) > 0; }

 private:
  bool render(RsvgHandle* handle, cairo_t* cr, const std::string& id, std::string& error) const;

  RsvgHandle* handle_ = nullptr;
  RsvgHandle* unclipped_ = nullptr;
  std::set<std::string> clipped_;
  std::string path_;
};

// A transparent surface showing `box` at `scale` pixels per content unit; *cr maps content units.
cairo_surface_t* newCanvas(const Box& box, int scale, cairo_t** cr);

}  // namespace art
