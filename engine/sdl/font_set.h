// The open fonts of one user (the text measurer, a renderer): one SDL2_ttf font per face, opened
// on first use and resized as asked. Needs no window and no SDL video.
#pragma once

#include <array>
#include <string>

#include "engine/sdl/font_files.h"
#include "engine/sdl/sdl_fwd.h"

namespace wl {

class FontSet {
 public:
  // hinted: snap outlines to pixels (on screen); unhinted outlines scale exactly, which keeps
  // measurements proportional to the size.
  FontSet(std::string assetsDir, bool hinted);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // The face at px pixels, set up for a run in that direction and script ("Latn", "Arab" …);
  // nullptr when the face has no file or the file cannot be read (or is no regular file).
  TTF_Font* font(FontFace face, int px, bool rtl, const char* script);

 private:
  struct Slot {
    bool tried = false;
    TTF_Font* font = nullptr;
    int px = 0;
  };
  std::array<Slot, kFontFaceCount> slots_{};
  std::string assetsDir_;
  bool hinted_;
  bool ready_;
};

}  // namespace wl
