#include "scenes/parents/parents_links.h"

#include "shell/store_settings.h"

namespace wl::parents {

namespace {

struct StorefrontLinks {
  Storefront storefront;
  LinkTarget targets[kLinkCount];  // rate, illustrator, publisher, website
};

constexpr LinkTarget address(const char* a) { return {LinkAction::OpenAddress, a}; }
constexpr LinkTarget kRating{LinkAction::OpenRatingTarget, nullptr};
constexpr LinkTarget kNothing{};

constexpr StorefrontLinks kLinks[] = {
    {Storefront::Google,
     {kRating, address(store::kAndroidIllustratorSearch), address(store::kAndroidPublisherSearch),
      address(store::kWebsite)}},
    {Storefront::Samsung,
     {kRating, address(store::kSamsungIllustratorSeller), address(store::kSamsungPublisherSeller),
      address(store::kWebsite)}},
    // The Windows Phone store lists both makers' apps under the publisher.
    {Storefront::Windows,
     {kRating, address(store::kWindowsPublisherSearch), address(store::kWindowsPublisherSearch),
      address(store::kWebsite)}},
    {Storefront::Amazon,
     {kRating, address(store::kAmazonIllustratorSearch), address(store::kAmazonPublisherSearch),
      address(store::kWebsite)}},
    {Storefront::Apple,
     {kRating, address(store::kAppleIllustratorApps), address(store::kApplePublisherApps), address(store::kWebsite)}},
    // On the Nook store the two links show the makers' apps right here, on panels that open their pages.
    {Storefront::Nook,
     {kRating,
      {LinkAction::RevealIllustratorPanels, nullptr},
      {LinkAction::RevealPublisherPanels, nullptr},
      address(store::kWebsite)}},
    {Storefront::Other, {kNothing, kNothing, kNothing, kNothing}},
};

}  // namespace

const LinkTarget& linkTarget(Storefront storefront, Link link) {
  for (const StorefrontLinks& s : kLinks)
    if (s.storefront == storefront) return s.targets[static_cast<std::size_t>(link)];
  return kNothing;
}

bool linkShown(Storefront storefront, Link link) { return !(storefront == Storefront::Other && link == Link::Website); }

}  // namespace wl::parents
