// The promotion panel's store target for every store and panel index.
#include "scenes/title/promo_targets.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/store_settings.h"

namespace wl::title {
namespace {

// Indices 1 to 7 are tried for each store. An odd index expects the first address of the row and
// an even one the second. Windows has the same address in both columns, so parity makes no
// difference there.
TEST(PromoTargets, ByStoreAndTheParityOfThePanelIndex) {
  struct Case {
    Storefront storefront;
    const char* odd;
    const char* even;
  };
  const Case cases[] = {
      {Storefront::Google, store::kAndroidOtherAppPage, store::kAndroidIllustratorSearch},
      {Storefront::Samsung, store::kSamsungPublisherSeller, store::kSamsungIllustratorSeller},
      {Storefront::Windows, store::kWindowsPublisherSearch, store::kWindowsPublisherSearch},
      {Storefront::Amazon, store::kAmazonPublisherListing, store::kAmazonIllustratorListing},
      {Storefront::Apple, store::kApplePublisherApps, store::kAppleIllustratorApps},
  };
  for (const Case& c : cases) {
    for (int index = 1; index <= 7; ++index) {
      SCOPED_TRACE(std::string(storefrontName(c.storefront)) + " " + std::to_string(index));
      const PromoTarget t = promoTarget(c.storefront, index);
      EXPECT_EQ(t.kind, PromoTarget::Address);
      // Compares the characters, so the two addresses need not be the same pointer.
      EXPECT_STREQ(t.address, index % 2 == 1 ? c.odd : c.even);
    }
  }
}

TEST(PromoTargets, TheNookStoreHasAProductPerIndexAndOtherStoresNothing) {
  for (int index = 1; index <= 7; ++index) {
    const PromoTarget nook = promoTarget(Storefront::Nook, index);
    EXPECT_EQ(nook.kind, PromoTarget::NookPage) << index;
    // The table counts from 0 and the panel from 1: index 1 reads entry 0, index 7 reads entry 6.
    EXPECT_STREQ(nook.address, store::kNookPanelApps[index - 1]) << index;
    EXPECT_EQ(promoTarget(Storefront::Other, index).kind, PromoTarget::Nothing) << index;
  }
  // 0 and 8 lie just outside the range. 1000 is even and would get an address from parity alone.
  for (int odd : {0, 8, -1, 1000}) EXPECT_EQ(promoTarget(Storefront::Google, odd).kind, PromoTarget::Nothing) << odd;
}

}  // namespace
}  // namespace wl::title
