/*
 * Holds the constant table that gives each item its picture, place, scale and opening alpha, and
 * hands it out whole, by row or as a file name. A row is found by using the item's enum value as
 * the array position, so the table and the enum must change together. Two compile-time checks stop
 * the build when they drift apart.
 */
#include "scenes/parents/parents_layout.h"

#include <iterator>

namespace wl::parents {

namespace {

// Plants stand on the middle of their bottom edge and the jellyfish legs hang from the middle of
// their top edge, so that their sway turns about those points.
constexpr PictureSpec kPictures[] = {
    // item, label, picture, language picture, {width, height, x, y, anchorX, anchorY}, xScale, yScale, alpha
    {Item::Background, "background", "parentsbackground2.jpg", false, kBackdrop, 1, 1, 1},
    {Item::BackButton, "back button", "back-button.png", false, {60, 45, 50, 40, 0.5, 0.5}, 1, 1, 1},
    {Item::Plant1, "plant 1", "bgplants1.png", false, {97, 218, 420, 302, 0.5, 1}, 1, 1, 1},
    {Item::Plant2, "plant 2", "bgplants2.png", false, {150, 296, 365, 280, 0.5, 1}, 0.9, 0.9, 1},
    {Item::Plant3, "plant 3", "bgplants1.png", false, {97, 218, 80, 285, 0.5, 1}, -1, 1, 1},
    {Item::Plant4, "plant 4", "bgplants2.png", false, {150, 296, 150, 290, 0.5, 1}, 0.8, 0.8, 1},
    {Item::SmallFish, "small fish", "creditsfish.png", false, {77, 55, 30, 80, 0.5, 0.5}, 1, 1, 1},
    {Item::Fish, "fish", "2fish2.png", false, {81, 70, 60, 200, 0.5, 0.5}, 1, 1, 1},
    {Item::JellyLegs, "jellyfish legs", "7jellegs.png", false, {98, 162, 420, 0, 0.5, 0}, 1, 1, 1},
    {Item::JellyHead, "jellyfish head", "7jelhead.png", false, {98, 162, 420, 88, 0.5, 0.5}, 1, 1, 1},
    {Item::CornerDecoration, "corner decoration", "7piece9.png", false, {152, 160, 390, 260, 0.5, 0.5}, 0.8, 0.8, 1},
    {Item::Bubbles, "bubbles overlay", "bg-bubbles.png", false, {568, 602, 240, 160, 0.5, 0.5}, 1, 1, 1},
    {Item::IllustratorLink, "illustrator link", "moreorvane-", true, {271, 26, 240, 65, 0.5, 0.5}, 1, 1, 1},
    {Item::WebsiteLink, "website link", "webtext-", true, {371, 32, 240, 121, 0.5, 0.5}, 1, 1, 1},
    {Item::RateLink, "rate link", "rate-", true, {300, 37, 240, 32, 0.5, 0.5}, 1, 1, 1},
    {Item::FullCredits, "full credits", "fullcredits-", true, {237, 35, 120, 302, 0.5, 0.5}, 1, 1, 1},
    {Item::ProductionCredit, "production credit", "produced-", true, {268, 45, 136, 264, 0.5, 0.5}, 1, 1, 1},
    {Item::PublisherLink, "publisher link", "morekestle-", true, {271, 26, 240, 93, 0.5, 0.5}, 1, 1, 1},
    // The promotion panels wait unseen until a Nook build's link reveals their group.
    {Item::LargePanel1, "large panel 1", "ad2pic.png", false, {150, 100, 150, 188, 0.5, 0.5}, 1, 1, 0},
    {Item::LargePanel2, "large panel 2", "ad4pic.png", false, {150, 100, 348, 188, 0.5, 0.5}, 1, 1, 0},
    {Item::SmallPanel1, "small panel 1", "ad1pic2.png", false, {105, 88, 38, 188, 0.5, 0.5}, 1, 1, 0},
    {Item::SmallPanel2, "small panel 2", "ad3pic2.png", false, {105, 88, 138, 188, 0.5, 0.5}, 1, 1, 0},
    {Item::SmallPanel3, "small panel 3", "ad5pic2.png", false, {105, 88, 238, 188, 0.5, 0.5}, 1, 1, 0},
    {Item::SmallPanel4, "small panel 4", "ad6pic2.png", false, {105, 88, 338, 188, 0.5, 0.5}, 1, 1, 0},
    {Item::SmallPanel5, "small panel 5", "ad7pic2.png", false, {105, 88, 438, 188, 0.5, 0.5}, 1, 1, 0},
    {Item::SmallPanel6, "small panel 6", "ad8pic2.png", false, {105, 88, 448, 70, 0.5, 0.5}, 1, 1, 0},
};

// The array takes its length from its rows, so an Item added without a row, or a row without an
// Item, is caught here. Both counts are 26 now.
static_assert(std::size(kPictures) == kItemCount, "one picture per item");

// Row i must hold the item whose enum value is i: row 12, for instance, has to be IllustratorLink.
// Without this check two swapped rows would still compile, and picture() would return the other
// item's size and place.
constexpr bool inItemOrder() {
  for (std::size_t i = 0; i < kItemCount; ++i)
    if (index(kPictures[i].item) != i) return false;
  return true;
}
// This covers the order as well as the count, because a table with one item listed twice and
// another left out would still have 26 rows.
static_assert(inItemOrder(), "the table lists the items in draw order");

}  // namespace

std::span<const PictureSpec> pictures() { return kPictures; }

// A direct array read with no range check, so p must be a real item; Item::kCount would read one
// past the end. The reference points into static storage and stays valid for the whole run.
const PictureSpec& picture(Item p) { return kPictures[index(p)]; }

std::string pictureFile(const PictureSpec& spec, const std::string& language) {
  // Plain rows already carry their extension, so "back-button.png" comes back unchanged in every
  // language. Language rows hold only the stem and must not have an extension: "webtext-" with
  // "de" gives "webtext-de.png".
  if (!spec.languagePicture) return spec.picture;
  return std::string(spec.picture) + language + ".png";
}

}  // namespace wl::parents
