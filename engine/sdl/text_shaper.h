// Lays out and draws run-time text with the fonts of a FontSet: one font per language, Arabic
// shaped and set right to left (with its Latin words and numbers in their own order), several
// lines centred under each other.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/font_set.h"
#include "engine/text_metrics.h"

namespace wl {

class TextShaper {
 public:
  explicit TextShaper(FontSet& fonts) : fonts_(fonts) {}

  // Size in pixels of the text at px pixels, exactly as render() lays it out; nothing when no
  // font can draw the language.
  std::optional<TextSize> measure(const std::string& text, int px, const std::string& language);
  // The text in white on transparent pixels, to be tinted when drawn; nullptr for empty text or
  // without a font. The caller frees the surface.
  SDL_Surface* render(const std::string& text, int px, const std::string& language);

 private:
  struct Piece {
    FontFace face;
    std::string text;
    bool rtl;
    const char* script;
    int width;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0, height = 0, ascent = 0, skip = 0;
  };
  bool layoutLine(const std::string& text, int px, const std::string& language, Line& out);
  bool layout(const std::string& text, int px, const std::string& language, std::vector<Line>& out, TextSize& size);

  FontSet& fonts_;
};

}  // namespace wl
