/*
 * Opens each face once, on its first request, and returns that same TTF_Font set up anew for each
 * later size, direction and script, so a caller must finish one run before asking for the face
 * again.
 */
#include "engine/sdl/font_set.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/sdl/regular_file.h"

namespace wl {

FontSet::FontSet(std::string assetsDir, bool hinted)
    : assetsDir_(std::move(assetsDir)), hinted_(hinted), ready_(TTF_Init() == 0) {}

FontSet::~FontSet() {
  for (Slot& s : slots_)
    if (s.font) TTF_CloseFont(s.font);
  if (ready_) TTF_Quit();
}

TTF_Font* FontSet::font(FontFace face, int px, bool rtl, const char* script) {
  if (!ready_) return nullptr;
  px = std::clamp(px, 1, 1024);
  Slot& s = slots_[static_cast<std::size_t>(face)];
  if (!s.tried) {
    s.tried = true;
    if (auto file = findFontFile(face, assetsDir_)) {
      // Read only from a regular file: a FIFO in its place would hold up every text drawn.
      if (SDL_RWops* rw = openRegularFileRW(file->path)) s.font = TTF_OpenFontIndexRW(rw, 1, px, file->index);
      s.px = px;
      if (s.font) TTF_SetFontHinting(s.font, hinted_ ? TTF_HINTING_LIGHT : TTF_HINTING_NONE);
    }
  }
  if (!s.font) return nullptr;
  // px follows only a resize that succeeded, so a failed one is tried again at the next call.
  if (s.px != px && TTF_SetFontSize(s.font, px) == 0) s.px = px;
  TTF_SetFontDirection(s.font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(s.font, script);
  return s.font;
}

}  // namespace wl
