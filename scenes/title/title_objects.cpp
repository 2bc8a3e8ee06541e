/*
 * Walks the object table once and creates an engine object per row, or twelve for the thumbnails
 * row. Since the table is in draw order, creation order sets what lies on top. The pointers are
 * filed by item for the scene to hand to its gates, strip and decorations.
 */
#include "scenes/title/title_objects.h"

#include "scenes/title/text_fit.h"

namespace wl::title {

namespace {

void place(DisplayObject& o, const TitleObject& s, double x) {
  o.label = s.label;
  o.x = x;
  o.y = s.place.y;
  o.anchorX = s.place.anchorX;
  o.anchorY = s.place.anchorY;
  o.setScale(s.scale);
  o.alpha = s.alpha;
}

}  // namespace

TitleObjects makeTitleObjects(Engine& engine, Group& group, const std::string& language, double stripPosition,
                              const std::function<std::string(const std::string&)>& translate) {
  TitleObjects made;
  for (const TitleObject& s : objects()) {
    switch (s.source) {
      case Source::Picture:
      case Source::LanguagePicture: {
        Image* img = engine.newImage(&group, pictureFile(s, language), s.place.width, s.place.height);
        place(*img, s, s.place.x);
        made.items[index(s.item)] = img;
        break;
      }
      case Source::Thumbnails:
        for (std::size_t k = 1; k <= kThumbnailCount; ++k) {
          Image* img = engine.newImage(&group, thumbnailFile(k), s.place.width, s.place.height);
          // With the strip at 100, thumbnail 1 sits at x 100 and thumbnail 3 at 100 + 0 + 200 × 2
          // = 500.
          place(*img, s, stripPosition + s.place.x + kThumbnailSpacing * static_cast<double>(k - 1));
          // Must follow place(), which gives all twelve the row's shared label.
          img->label = thumbnailLabel(k);
          made.thumbnails[k - 1] = img;
        }
        made.items[index(s.item)] = made.thumbnails[0];
        break;
      case Source::Text: {
        Text* t = engine.newText(&group, translate(s.name), s.fontSize, s.colour);
        place(*t, s, s.item == Item::ParentsHint ? parentsHintX(language) : s.place.x);
        // Comes after place() because the fit reads the position and anchor set there, and its
        // result replaces the row's scale.
        fitInsideContent(*t);
        made.items[index(s.item)] = t;
        break;
      }
    }
  }
  return made;
}

}  // namespace wl::title
