/*
 * Turns text into a white surface, or just its size, by way of one shared layout. The text is
 * split at line breaks, each line is cut into pieces of one font face and direction, and the
 * measured pieces add up to the line's width and vertical metrics. render() then draws the pieces
 * from left to right at those widths, so measure() and render() agree. Fonts are set up for a
 * direction and script on each request, so one has to be asked for again before a piece is drawn.
 */
#include "engine/sdl/text_shaper.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/sdl/text_runs.h"

namespace wl {

namespace {

// Only the Latin face looks at the text, and a single Cyrillic letter makes the whole piece
// "Cyrl". The results are string literals, so a Piece can keep the bare pointer.
const char* scriptFor(FontFace face, const std::string& text) {
  switch (face) {
    case FontFace::Arabic:
      return "Arab";
    case FontFace::Korean:
      return "Hang";
    case FontFace::Japanese:
    case FontFace::SimplifiedChinese:
    case FontFace::TraditionalChinese:
      return "Hani";
    case FontFace::Latin:
      break;
  }
  for (const CodePoint& cp : decodeUtf8(text))
    if (cp.value >= 0x0400 && cp.value <= 0x04FF) return "Cyrl";
  return "Latn";
}

// Empty lines are kept: "a\n" gives "a" and "", and an empty text gives one empty line.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', from);
    lines.push_back(text.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
    if (nl == std::string::npos) return lines;
    from = nl + 1;
  }
}

}  // namespace

bool TextShaper::layoutLine(const std::string& text, int px, const std::string& language, Line& out) {
  struct Want {
    FontFace face;
    std::string text;
    bool rtl;
  };
  std::vector<Want> wants;
  const FontFace face = faceForLanguage(language);
  if (hasRightToLeft(text)) {
    // Arabic reads right to left in any interface language; the Latin words and numbers inside it
    // come from the Latin face, which has their letters.
    const FontFace ltr = face == FontFace::Arabic ? FontFace::Latin : face;
    for (TextRun& r : visualRuns(text)) wants.push_back({r.rtl ? FontFace::Arabic : ltr, r.text, r.rtl});
  } else {
    // An empty line also becomes a piece, with no width, so that it still takes its height from
    // the font.
    wants.push_back({face == FontFace::Arabic ? FontFace::Latin : face, text, false});
  }
  for (Want& w : wants) {
    const char* script = scriptFor(w.face, w.text);
    TTF_Font* f = fonts_.font(w.face, px, w.rtl, script);
    if (!f && w.face != FontFace::Latin) {
      // Without the language's font the Latin one still draws what it can.
      w.face = FontFace::Latin;
      w.rtl = false;
      script = scriptFor(w.face, w.text);
      f = fonts_.font(w.face, px, w.rtl, script);
    }
    // One piece without a font fails the whole text, not just its line.
    if (!f) return false;
    int width = 0, height = 0;
    // A piece that cannot be measured counts as zero wide and does not fail the layout.
    if (!w.text.empty() && TTF_SizeUTF8(f, w.text.c_str(), &width, &height) != 0) width = 0;
    out.pieces.push_back({w.face, std::move(w.text), w.rtl, script, width});
    out.width += width;
    out.height = std::max(out.height, TTF_FontHeight(f));
    out.ascent = std::max(out.ascent, TTF_FontAscent(f));
    out.skip = std::max(out.skip, TTF_FontLineSkip(f));
  }
  return true;
}

bool TextShaper::layout(const std::string& text, int px, const std::string& language, std::vector<Line>& lines,
                        TextSize& size) {
  lines.clear();
  for (const std::string& l : splitLines(text)) {
    Line line;
    if (!layoutLine(l, px, language, line)) return false;
    lines.push_back(std::move(line));
  }
  int width = 0, height = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    width = std::max(width, lines[i].width);
    // The last line counts its full height and the ones above it their line skip: two lines of
    // height 20 and skip 24 make 44 pixels.
    height += i + 1 < lines.size() ? lines[i].skip : lines[i].height;
  }
  size = {static_cast<double>(width), static_cast<double>(height)};
  return true;
}

std::optional<TextSize> TextShaper::measure(const std::string& text, int px, const std::string& language) {
  std::vector<Line> lines;
  TextSize size;
  if (!layout(text, px, language, lines, size)) return std::nullopt;
  return size;
}

SDL_Surface* TextShaper::render(const std::string& text, int px, const std::string& language) {
  std::vector<Line> lines;
  TextSize size;
  // Text without width, such as an empty one, ends here, before a surface of no size is asked for.
  if (!layout(text, px, language, lines, size) || size.width <= 0 || size.height <= 0) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  // A single piece needs no placing, so the font's own surface is handed over without a copy.
  if (lines.size() == 1 && lines[0].pieces.size() == 1) {
    const Piece& p = lines[0].pieces[0];
    TTF_Font* f = fonts_.font(p.face, px, p.rtl, p.script);
    return f ? TTF_RenderUTF8_Blended(f, p.text.c_str(), white) : nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width), static_cast<int>(size.height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  int top = 0;
  for (const Line& line : lines) {
    int x = (static_cast<int>(size.width) - line.width) / 2;
    for (const Piece& p : line.pieces) {
      if (p.text.empty()) continue;
      // Layout left each face set up for the last piece it measured.
      TTF_Font* f = fonts_.font(p.face, px, p.rtl, p.script);
      if (SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, p.text.c_str(), white) : nullptr) {
        // The pixels are copied with their alpha. Blending them onto the transparent surface would
        // darken the white at soft edges, and that would show once the text is tinted and blended
        // again.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        // Pieces of different fonts share a baseline: in a line of ascent 30, a font of ascent 24
        // starts 6 pixels lower.
        SDL_Rect dst{x, top + line.ascent - TTF_FontAscent(f), s->w, s->h};
        SDL_BlitSurface(s, nullptr, out, &dst);
        SDL_FreeSurface(s);
      }
      x += p.width;
    }
    top += line.skip;
  }
  return out;
}

}  // namespace wl
