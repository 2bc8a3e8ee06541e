// Where the promotion panel's picture leads, by app store and panel index (1 … 7). The odd and
// even indices alternate between the publisher's and the illustrator's apps on most stores.
#pragma once

#include "engine/engine.h"
#include "shell/storefront.h"

namespace wl::title {

inline constexpr int kPanelIndexCount = 7;

struct PromoTarget {
  enum Kind { Nothing, Address, NookPage } kind = Nothing;
  const char* address = nullptr;  // a store or web address, or a Nook product code
};

[[nodiscard]] PromoTarget promoTarget(Storefront storefront, int panelIndex);
void openPromoTarget(Engine& engine, const PromoTarget& target);

}  // namespace wl::title
