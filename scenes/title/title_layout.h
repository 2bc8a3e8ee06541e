// The title screen's objects: what each one shows, its size, where it sits, its pivot, scale and
// starting alpha, in the order they are drawn when the screen is built (bottom to top).
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "engine/geometry.h"
#include "scenes/placement.h"

namespace wl::title {

enum class Item : std::size_t {
  Background,
  SmallFish,
  FishPair,
  JellyLegs,
  JellyHead,
  PlainBanner,
  PanelBanner,
  PanelPicture,
  ParentsButton,
  Thumbnails,
  ParentsHint,
  CancelButton,
  PanelHint,
  NoticesHint,
  Logo,
  kCount
};
inline constexpr std::size_t kItemCount = static_cast<std::size_t>(Item::kCount);
[[nodiscard]] constexpr std::size_t index(Item i) { return static_cast<std::size_t>(i); }

enum class Source {
  Picture,          // name is the file
  LanguagePicture,  // name is the base of a file that carries words: base + language + ".png"
  Thumbnails,       // name is the base of twelve files: base + k + ".png", k = 1 … 12
  Text,             // name is the translation key
};

struct TitleObject {
  Item item;
  const char* label;
  Source source;
  const char* name;
  PicturePlace place;  // pictures' size; thumbnails: x is added to the strip position
  double scale;
  double alpha;
  double fontSize;  // texts
  Color colour;     // texts
};

inline constexpr std::size_t kThumbnailCount = 12;
// Thumbnail k sits this far right of thumbnail k − 1.
inline constexpr double kThumbnailSpacing = 200;

// All objects, in draw order; entry i describes item i.
[[nodiscard]] std::span<const TitleObject> objects();
[[nodiscard]] const TitleObject& entry(Item i);

// The file a picture loads in the given interface language ("plain-logo-" + "fr" + ".png").
[[nodiscard]] std::string pictureFile(const TitleObject& object, const std::string& language);
// "puz1.png" … "puz12.png" for k = 1 … 12.
[[nodiscard]] std::string thumbnailFile(std::size_t k);
[[nodiscard]] std::string thumbnailLabel(std::size_t k);

// Where the parents hint is centred: further left in the languages whose text runs longer, so
// that it stays on screen above the button.
[[nodiscard]] double parentsHintX(const std::string& language);

}  // namespace wl::title
