// Store identifiers and addresses of the makers, per app store. Build settings: change them
// here, in one place, for a release.
#pragma once

namespace wl::store {

// This app.
inline constexpr const char* kAndroidPackage = "com.wavelorn.puzzles";
inline constexpr const char* kAndroidAppPage = "market://details?id=com.wavelorn.puzzles";
inline constexpr const char* kSamsungAppPage = "samsungapps://ProductDetail/com.wavelorn.puzzles";
inline constexpr const char* kWindowsReviewPage = "zune:reviewapp?appid=8f1c2a7e-4b5d-4c3e-9a61-2d7f0b9e5c14";
inline constexpr const char* kAmazonAppPage = "http://www.amazon.com/gp/mas/dl/android?p=com.wavelorn.puzzles";
inline constexpr const char* kAppleAppPage = "https://apps.apple.com/app/wavelorn/id1502847163";
inline constexpr const char* kNookAppId = "2940147612583";

// The makers.
inline constexpr const char* kIllustratorName = "Mira Orvane";
inline constexpr const char* kPublisherName = "Kestle Kids";
inline constexpr const char* kWebsite = "https://www.wavelorn-games.com";

// Android market.
inline constexpr const char* kAndroidOtherAppPage = "market://details?id=com.kestlekids.reefdoodles";
inline constexpr const char* kAndroidIllustratorSearch = "market://search?q=pub:Mira%20Orvane";
inline constexpr const char* kAndroidPublisherSearch = "market://search?q=pub:Kestle%20Kids";

// Samsung Apps.
inline constexpr const char* kSamsungIllustratorSeller = "samsungapps://SellerDetail/mo4kd8x2pq";
inline constexpr const char* kSamsungPublisherSeller = "samsungapps://SellerDetail/kk7ra3n9zt";

// Windows Phone store: both links search for the publisher.
inline constexpr const char* kWindowsPublisherSearch = "zune:search?publisher=Kestle%20Kids";

// Amazon Appstore: the makers' listings are brand searches of mobile apps; the title's panel and
// the parents screen open the same pages.
inline constexpr const char* kAmazonIllustratorSearch =
    "https://www.amazon.com/s?i=mobile-apps&rh=p_4%3AMira+Orvane";
inline constexpr const char* kAmazonPublisherSearch = "https://www.amazon.com/s?i=mobile-apps&rh=p_4%3AKestle+Kids";
inline constexpr const char* kAmazonPublisherListing = kAmazonPublisherSearch;
inline constexpr const char* kAmazonIllustratorListing = kAmazonIllustratorSearch;

// Apple App Store (web links).
inline constexpr const char* kAppleIllustratorApps = "https://apps.apple.com/developer/mira-orvane/id1398245510";
inline constexpr const char* kApplePublisherApps = "https://apps.apple.com/developer/kestle-kids/id1287634095";

// Nook store: the title panel's seven apps, by panel index 1 to 7.
inline constexpr const char* kNookPanelApps[7] = {"2940043218761", "2940043218778", "2940043218785",
                                                  "2940043218792", "2940043218808", "2940043218815",
                                                  "2940043218822"};
// Nook store: the parents screen's panels, in the order "ad2pic", "ad4pic" (the illustrator's),
// then "ad1pic2", "ad3pic2", "ad5pic2", "ad6pic2", "ad7pic2", "ad8pic2" (the publisher's).
inline constexpr const char* kNookParentsPanelApps[8] = {"2940043218839", "2940043218846", "2940043218853",
                                                         "2940043218860", "2940043218877", "2940043218884",
                                                         "2940043218891", "2940043218907"};

// On a desktop build the Nook pop-up opens this web page with the product id appended.
inline constexpr const char* kNookWebPrefix = "https://www.barnesandnoble.com/s/";

}  // namespace wl::store
