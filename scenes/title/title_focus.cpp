/*
 * Builds the focus list from the title's objects, giving the thumbnails alone a callback that
 * moves the strip.
 */
#include "scenes/title/title_focus.h"

namespace wl::title {

std::vector<FocusTarget> titleFocusOrder(const TitleObjects& objects, Strip& strip) {
  std::vector<FocusTarget> out;
  out.reserve(kThumbnailCount + 3);
  for (std::size_t k = 1; k <= kThumbnailCount; ++k) {
    Image& thumb = *objects.thumbnails[k - 1];
    out.push_back(focusTargetOf(thumb, thumb.label));
    // k is copied, but the strip is held by reference and must outlive the list.
    out.back().reveal = [&strip, k] { strip.reveal(k); };
  }
  for (Item i : {Item::ParentsButton, Item::PanelPicture, Item::CancelButton}) {
    DisplayObject& o = *objects.items[index(i)];
    out.push_back(focusTargetOf(o, o.label));
  }
  return out;
}

}  // namespace wl::title
