// Lays out and draws the words of a word picture with only the fonts the game ships for it.
#pragma once

#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "tools/word_table.h"

namespace art {

// A font map that sees exactly the given font files, so no system font can stand in for a missing glyph.
PangoFontMap* createFontMap(const std::vector<std::string>& fontFiles, std::string& error);

// The font family used for a language's word pictures.
std::string familyFor(const std::string& language);

struct FittedText {
  PangoLayout* layout = nullptr;  // owned; positioned with originX/originY
  double size = 0;
  int lines = 0;
  int unknownGlyphs = 0;
  double originX = 0, originY = 0;                // where the layout's top-left goes, logical units
  double inkX = 0, inkY = 0, inkW = 0, inkH = 0;  // the drawn text with its outline, logical units
  bool fits = false;

  FittedText() = default;
  FittedText(const FittedText&) = delete;
  FittedText& operator=(const FittedText&) = delete;
  FittedText(FittedText&& other) noexcept;
  FittedText& operator=(FittedText&& other) noexcept;
  ~FittedText();
};

// Finds the largest font size (down to the field's minimum) at which the text fits its box, and centres it there.
FittedText fitText(PangoFontMap* fonts, const std::string& language, const std::string& text, const WordField& field);

// Draws fitted text (soft shadow, rounded outline, gradient fill) onto a context in logical units.
void drawText(cairo_t* cr, const FittedText& fitted, const WordField& field);

}  // namespace art
