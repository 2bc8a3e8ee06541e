/*
 * Builds the focus list from the scene's images as they stand at the time of the call. The links
 * follow a fixed sequence and the panels are sorted by position. Each entry of items must already
 * point to an image.
 */
#include "scenes/parents/parents_focus.h"

#include <algorithm>

namespace wl::parents {

std::vector<FocusTarget> parentsFocusOrder(const std::array<Image*, kItemCount>& items) {
  std::vector<FocusTarget> out;
  auto add = [&out, &items](Item p) {
    Image& img = *items[index(p)];
    out.push_back(focusTargetOf(img, img.label));
  };
  for (Item p : {Item::RateLink, Item::IllustratorLink, Item::PublisherLink, Item::WebsiteLink}) add(p);
  std::array<Item, kPanelCount> panels{};
  for (std::size_t i = 0; i < kPanelCount; ++i) panels[i] = panel(i);
  // Small panel 6 at y 70 comes first; the other seven share y 188 and so go by x: 38, 138, 150,
  // 238, 338, 348, 438.
  std::stable_sort(panels.begin(), panels.end(), [&items](Item a, Item b) {
    const Image& pa = *items[index(a)];
    const Image& pb = *items[index(b)];
    return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
  });
  for (Item p : panels) add(p);
  add(Item::BackButton);
  return out;
}

}  // namespace wl::parents
