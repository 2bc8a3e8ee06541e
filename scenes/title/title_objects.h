// The title's display objects, made from its object table into the scene's group.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "scenes/title/title_layout.h"

namespace wl::title {

struct TitleObjects {
  std::array<DisplayObject*, kItemCount> items{};  // the thumbnails item holds thumbnail 1
  std::array<Image*, kThumbnailCount> thumbnails{};

  [[nodiscard]] Image* image(Item i) const { return static_cast<Image*>(items[index(i)]); }
  [[nodiscard]] Text* text(Item i) const { return static_cast<Text*>(items[index(i)]); }
};

// Makes every object of the table in draw order; thumbnail k is placed at
// stripPosition + (k − 1) × spacing. translate gives the text of a translation key.
TitleObjects makeTitleObjects(Engine& engine, Group& group, const std::string& language, double stripPosition,
                              const std::function<std::string(const std::string&)>& translate);

}  // namespace wl::title
