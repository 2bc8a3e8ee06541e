/*
 * Holds the title's constant object table and the lookups that derive file names, labels and the
 * parents hint's position from it. Code that builds or lists every object walks objects(), while
 * code that needs one row calls entry(), which indexes the table by enum value. Compile-time
 * checks keep the table and the enum in step.
 */
#include "scenes/title/title_layout.h"

#include <iterator>

namespace wl::title {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
// Fills the colour column of picture rows; the colour is read only when a text is made.
constexpr Color kNone{};

// The jellyfish legs hang from the middle of their top edge, so that their sway turns about it.
// The panel starts unseen and fades in only when it is shown; the hints wait unseen for a hold.
constexpr TitleObject kObjects[] = {
    // item, label, source, name, {width, height, x, y, anchorX, anchorY}, scale, alpha, font size, colour
    {Item::Background, "background", Source::Picture, "titlepageback.jpg", kBackdrop, 1, 1, 0, kNone},
    {Item::SmallFish, "smallFish", Source::Picture, "creditsfish.png", {77, 55, 30, 30, 0.5, 0.5}, 1, 1, 0, kNone},
    {Item::FishPair, "fishPair", Source::Picture, "2fish2.png", {81, 70, 60, 250, 0.5, 0.5}, 1, 1, 0, kNone},
    {Item::JellyLegs, "jellyLegs", Source::Picture, "7jellegs.png", {98, 162, 440, 0, 0.5, 0}, 1, 1, 0, kNone},
    {Item::JellyHead, "jellyHead", Source::Picture, "7jelhead.png", {98, 162, 440, 78, 0.5, 0.5}, 1, 1, 0, kNone},
    {Item::PlainBanner, "plainBanner", Source::Picture, "plain-banner.png", {365, 163, 190, 265, 0.5, 0.5}, 1, 0, 0,
     kNone},
    {Item::PanelBanner, "panelBanner", Source::LanguagePicture, "ad7-", {365, 163, 190, 265, 0.5, 0.5}, 1, 0, 0, kNone},
    {Item::PanelPicture, "panelPicture", Source::Picture, "ad7pic.jpg", {170, 144, 248, 264, 0.5, 0.5}, 0.5, 0, 0,
     kNone},
    {Item::ParentsButton, "parentsButton", Source::LanguagePicture, "parents-button-", {122, 92, 420, 270, 0.5, 0.5},
     1, 1, 0, kNone},
    {Item::Thumbnails, "thumb", Source::Thumbnails, "puz", {170, 144, 0, 143, 0.5, 0.5}, 1, 1, 0, kNone},
    {Item::ParentsHint, "parentsHint", Source::Text, "Hold for 3 seconds", {0, 0, 410, 221, 0.5, 0.5}, 1, 0, 14,
     kWhite},
    {Item::CancelButton, "cancelButton", Source::Picture, "cancelbutton.png", {37, 37, 63, 232, 0.5, 0.5}, 0.6, 0, 0,
     kNone},
    {Item::PanelHint, "panelHint", Source::Text, "Hold for 3 seconds", {0, 0, 250, 312, 0.5, 0.5}, 1, 0, 12, kBlack},
    {Item::NoticesHint, "noticesHint", Source::Text, "Hold to remove notices", {0, 0, 145, 221, 0.5, 0.5}, 1, 0, 12,
     kBlack},
    {Item::Logo, "logo", Source::LanguagePicture, "plain-logo-", {468, 89, 240, 34, 0.5, 0.5}, 0.8, 1, 0, kNone},
};

// The array takes its size from its rows, so an item added to the enum without a row stops the
// build here.
static_assert(std::size(kObjects) == kItemCount, "one entry per item");

// entry() does no search, so two swapped rows would silently hand each item the other's picture
// and place.
constexpr bool inItemOrder() {
  for (std::size_t i = 0; i < kItemCount; ++i)
    if (index(kObjects[i].item) != i) return false;
  return true;
}
static_assert(inItemOrder(), "the table lists the items in draw order");

struct HintPlace {
  const char* language;
  double x;
};
// Each x replaces the table's 410 for that language: "fr" gives 350, while a language not listed
// keeps 410.
constexpr HintPlace kHintPlaces[] = {
    {"es", 380}, {"fr", 350}, {"it", 380}, {"ru", 390}, {"ja", 400}, {"ko", 405}, {"zh-Hant", 420}, {"zh-Hans", 420},
};

}  // namespace

// The span views a table with static lifetime, so callers may keep it or references into it.
std::span<const TitleObject> objects() { return kObjects; }

const TitleObject& entry(Item i) { return kObjects[index(i)]; }

// "ad7-" with "fr" gives "ad7-fr.png"; other sources return the name untouched. A thumbnails row
// would yield only its base "puz", so those files need thumbnailFile.
std::string pictureFile(const TitleObject& s, const std::string& language) {
  if (s.source == Source::LanguagePicture) return std::string(s.name) + language + ".png";
  return s.name;
}

// k counts from 1 and is not checked here.
std::string thumbnailFile(std::size_t k) {
  return std::string(entry(Item::Thumbnails).name) + std::to_string(k) + ".png";
}

std::string thumbnailLabel(std::size_t k) { return std::string(entry(Item::Thumbnails).label) + std::to_string(k); }

// The match is exact, so a code must be spelt as in the list, "zh-Hant" for example.
double parentsHintX(const std::string& language) {
  for (const HintPlace& h : kHintPlaces)
    if (language == h.language) return h.x;
  return entry(Item::ParentsHint).place.x;
}

}  // namespace wl::title
