// The pictures of the parents screen ("credits2"): what each one shows, its size, where it sits,
// its pivot and scale, in the order they are drawn when the screen is built.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "scenes/placement.h"

namespace wl::parents {

// Every picture of the screen, in draw order at build (bottom to top).
enum class Item : std::size_t {
  Background,
  BackButton,
  Plant1,
  Plant2,
  Plant3,
  Plant4,
  SmallFish,
  Fish,
  JellyLegs,
  JellyHead,
  CornerDecoration,
  Bubbles,
  IllustratorLink,
  WebsiteLink,
  RateLink,
  FullCredits,
  ProductionCredit,
  PublisherLink,
  LargePanel1,
  LargePanel2,
  SmallPanel1,
  SmallPanel2,
  SmallPanel3,
  SmallPanel4,
  SmallPanel5,
  SmallPanel6,
  kCount
};
inline constexpr std::size_t kItemCount = static_cast<std::size_t>(Item::kCount);
[[nodiscard]] constexpr std::size_t index(Item p) { return static_cast<std::size_t>(p); }

struct PictureSpec {
  Item item;
  const char* label;
  // A file name, or for a picture that carries words the base its language's file is named by.
  const char* picture;
  bool languagePicture;
  PicturePlace place;
  double xScale, yScale;
  double alpha;
};

// All pictures, in draw order; entry i describes Item i.
[[nodiscard]] std::span<const PictureSpec> pictures();
[[nodiscard]] const PictureSpec& picture(Item p);

// The file a picture loads in the given interface language ("rate-" + "fr" + ".png").
[[nodiscard]] std::string pictureFile(const PictureSpec& spec, const std::string& language);

// The eight promotion panels, in the order of their Nook store identifiers: the illustrator's
// two large panels first, then the publisher's six small ones.
inline constexpr std::size_t kPanelCount = 8;
inline constexpr std::size_t kIllustratorPanelCount = 2;
[[nodiscard]] constexpr Item panel(std::size_t i) { return static_cast<Item>(index(Item::LargePanel1) + i); }
[[nodiscard]] constexpr bool isIllustratorPanel(std::size_t i) { return i < kIllustratorPanelCount; }

}  // namespace wl::parents
