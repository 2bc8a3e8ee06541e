/*
 * Turns a storefront and panel index into a target, then opens it. The lookup has no side effects;
 * opening goes through the engine, by URL or by store pop-up according to the target's kind. A
 * lookup that finds nothing yields the Nothing kind, which opens nothing.
 */
#include "scenes/title/promo_targets.h"

#include "shell/store_settings.h"

namespace wl::title {

namespace {

// odd serves indices 1, 3, 5 and 7, even serves 2, 4 and 6, so the wrap from 7 to 1 gives the odd
// target twice running.
struct StoreTargets {
  Storefront storefront;
  const char* odd;
  const char* even;
};

// The Nook store has a product of its own for every index and is reached by its pop-up instead.
constexpr StoreTargets kTargets[] = {
    {Storefront::Google, store::kAndroidOtherAppPage, store::kAndroidIllustratorSearch},
    {Storefront::Samsung, store::kSamsungPublisherSeller, store::kSamsungIllustratorSeller},
    {Storefront::Windows, store::kWindowsPublisherSearch, store::kWindowsPublisherSearch},
    {Storefront::Amazon, store::kAmazonPublisherListing, store::kAmazonIllustratorListing},
    {Storefront::Apple, store::kApplePublisherApps, store::kAppleIllustratorApps},
};

}  // namespace

PromoTarget promoTarget(Storefront storefront, int panelIndex) {
  // This also guards the subscript below, where index 1 reads entry 0 and index 7 reads entry 6.
  if (panelIndex < 1 || panelIndex > kPanelIndexCount) return {};
  if (storefront == Storefront::Nook) return {PromoTarget::NookPage, store::kNookPanelApps[panelIndex - 1]};
  for (const StoreTargets& t : kTargets)
    if (t.storefront == storefront) return {PromoTarget::Address, panelIndex % 2 == 1 ? t.odd : t.even};
  return {};
}

void openPromoTarget(Engine& engine, const PromoTarget& target) {
  switch (target.kind) {
    case PromoTarget::Address:
      engine.openURL(target.address);
      break;
    case PromoTarget::NookPage:
      engine.showStorePopup(StorePopupMode::Page, target.address);
      break;
    case PromoTarget::Nothing:
      break;
  }
}

}  // namespace wl::title
