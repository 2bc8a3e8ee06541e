// Draws one frame with an SDL_Renderer: the engine's draw list through the letterboxed content area
// (nothing clipped to it, so full-screen backgrounds fill the side bars), pictures at the variant of
// the content scale, batched by texture and blend mode, run-time text, and the open dialogs over
// everything.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/sdl/blend_modes.h"
#include "engine/sdl/dialog_input.h"
#include "engine/sdl/dialog_layout.h"
#include "engine/sdl/font_set.h"
#include "engine/sdl/quad_batch.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/text_shaper.h"
#include "engine/sdl/texture_cache.h"

namespace wl {

class FrameRenderer {
 public:
  // Pictures are decoded by `decoder` (shared with whoever started decoding before the renderer
  // was made); without one the renderer has a decoder of its own.
  FrameRenderer(SDL_Renderer* renderer, const std::string& assetsDir,
                std::shared_ptr<PictureDecoder> decoder = nullptr);
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Draws the frame; neither clears nor presents. `dialog` is the keyboard and pointer state of
  // the topmost dialog. The pictures of the scene the game is about to open start decoding.
  void draw(Engine& engine, const ContentArea& area, const DialogState& dialog);
  // Draws a given list alone, as a frame with no dialog (the benchmarks hold one frame still).
  void drawList(const std::vector<DrawItem>& items, const ContentArea& area, const std::string& language);
  // Spare time after a frame: uploads the pictures of objects that are not shown yet (and without
  // decoding threads, decodes them too), then renders the texts of the tree that the frame did not
  // draw, at the size they will be drawn at, until `textBudgetMs` (counted from the call, the
  // pictures' time included) is spent: at least one text, or with `withinBudget` one only while
  // some of it is left, and a further one only while what is left would hold a typical one.
  void prefetch(double budgetMs, bool withinBudget, double textBudgetMs);
  void prefetch(double budgetMs, bool withinBudget = false) { prefetch(budgetMs, withinBudget, budgetMs); }
  // Opens the fonts a text in `language` is drawn with and lays one out, so that the first text
  // drawn costs no more than any other (opening a face reads its tables).
  void openFonts(const std::string& language);
  // Every picture of the tree is loaded at the screen's variant and every text of it rendered at
  // the size it would be drawn at now, shown or not: drawing the tree makes nothing.
  [[nodiscard]] bool drawable(const Group& tree, const ContentArea& area, const std::string& language) const;

  // The topmost dialog's layout on this screen; nullptr when no dialog is open.
  const DialogLayout* topDialogLayout(const Engine& engine, const ContentArea& area);

  [[nodiscard]] const BlendModes& blendModes() const { return blend_; }
  [[nodiscard]] int geometryCalls() const { return batch_.calls(); }
  [[nodiscard]] const TextureCache& textures() const { return textures_; }
  [[nodiscard]] const TextCache& texts() const { return texts_; }

 private:
  void drawItem(const DrawItem& item, const ContentArea& area, const char* suffix, const std::string& language);
  void drawPicture(const DrawItem& item, const SDL_FPoint (&px)[4], const char* suffix);
  void drawPlaceholder(const DrawItem& item, const SDL_FPoint (&px)[4], SDL_Color tint);
  void drawText(const DrawItem& item, const SDL_FPoint (&px)[4], const std::string& language);
  void drawDialogs(const Engine& engine, const ContentArea& area, const DialogState& dialog);
  void drawDialog(const DialogLayout& layout, const DialogState* state, const std::string& language);
  void drawLabel(const DialogLine& line, int px, SDL_Color color, const std::string& language);
  const DialogLayout& layoutFor(const Alert& alert, const ContentArea& area, const std::string& language);
  void keepTreeTexts(const Group& root, const ContentArea& area, const std::string& language);
  void renderTextsAhead(double budgetMs, bool withinBudget);

  // A text of the tree not rendered at the size it will be drawn at, as the last frame found it.
  struct TextAhead {
    std::string text;
    int px = 0;
  };

  SDL_Renderer* renderer_;
  FontSet fonts_;
  TextShaper shaper_;
  TextureCache textures_;
  TextCache texts_;
  QuadBatch batch_;
  BlendModes blend_;
  std::map<std::uint64_t, DialogLayout> layouts_;
  std::string layoutLanguage_;
  std::vector<TextAhead> textsAhead_;
  std::string aheadLanguage_;
  double textMs_ = 0;  // a text takes about this long to render (a running average)
};

}  // namespace wl
