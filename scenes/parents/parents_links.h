// Where each of the parents screen's four links leads, for the app store the game is built for.
#pragma once

#include <cstddef>

#include "shell/storefront.h"

namespace wl::parents {

enum class Link : std::size_t { Rate, Illustrator, Publisher, Website, kCount };
inline constexpr std::size_t kLinkCount = static_cast<std::size_t>(Link::kCount);

enum class LinkAction {
  Nothing,
  OpenAddress,       // a store address or a web address
  OpenRatingTarget,  // the same target the rating prompt's "Rate This App" opens
  RevealIllustratorPanels,
  RevealPublisherPanels,
};

struct LinkTarget {
  LinkAction action = LinkAction::Nothing;
  const char* address = nullptr;  // for OpenAddress
};

[[nodiscard]] const LinkTarget& linkTarget(Storefront storefront, Link link);

// Whether the link is shown at all on that store's build.
[[nodiscard]] bool linkShown(Storefront storefront, Link link);

}  // namespace wl::parents
