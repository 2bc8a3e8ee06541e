#include "scenes/title/strip.h"

#include "engine/content_area.h"

namespace wl::title {

Strip::Strip(Engine& engine, Image* background, const std::array<Image*, kThumbnailCount>& thumbnails, double position)
    : engine_(engine), background_(background), position_(position) {
  for (std::size_t i = 0; i < kThumbnailCount; ++i) thumbnails_[i].image = thumbnails[i];
}

void Strip::attachBackground() {
  touches_.add(background_->setTouchListener([this](DisplayObject&, const TouchEvent& e) { return onBackground(e); }));
}

void Strip::attachThumbnails(TapHandler onTap, PressHandler onPress) {
  onTap_ = std::move(onTap);
  onPress_ = std::move(onPress);
  for (std::size_t i = 0; i < kThumbnailCount; ++i)
    touches_.add(thumbnails_[i].image->setTouchListener(
        [this, k = i + 1](DisplayObject&, const TouchEvent& e) { return onThumbnail(k, e); }));
}

void Strip::detach() { touches_.clear(); }

bool Strip::moveBy(double delta) {
  const double next = position_ + delta;
  if (!(next < kStripRightBound && next > kStripLeftBound)) return false;
  position_ = next;
  for (Thumbnail& t : thumbnails_) t.image->x += delta;
  return true;
}

void Strip::reveal(std::size_t k) {
  const Bounds b = thumbnails_[k - 1].image->contentBounds();
  if (b.empty) return;
  // Every thumbnail fits within the bounds: thumbnail 1 whole at the left edge puts the strip at
  // 85, thumbnail 12 whole at the right edge at -1805.
  if (b.xMin < 0)
    moveBy(-b.xMin);
  else if (b.xMax > kContentWidth)
    moveBy(kContentWidth - b.xMax);
}

bool Strip::onThumbnail(std::size_t k, const TouchEvent& e) {
  Thumbnail& t = thumbnails_[k - 1];
  Image& img = *t.image;
  if (e.phase == TouchPhase::Began) {
    img.alpha = 0.5;
    t.active = true;
    engine_.setFocus(&img);
    pressX_ = lastX_ = e.x;
    if (onPress_) onPress_(k, true);
    return false;
  }
  if (e.phase == TouchPhase::Moved && t.active) {
    img.alpha = 0.5;
    const double delta = e.x - lastX_;
    lastX_ = e.x;
    moveBy(delta);
    return false;
  }
  engine_.setFocus(nullptr);
  if (e.phase != TouchPhase::Ended || !t.active) {
    // A cancelled press is over: a later touch that merely ends on the thumbnail is no tap.
    if (e.phase == TouchPhase::Cancelled && t.active) {
      t.active = false;
      if (onPress_) onPress_(k, false);
    }
    return false;
  }
  t.active = false;
  // Only the horizontal distance between press and release tells a tap from a drag.
  const bool tap = pressX_ > e.x - kTapDistance && pressX_ < e.x + kTapDistance;
  if (!tap || !onTap_ || !onTap_(k)) {
    img.alpha = 1;
    if (onPress_) onPress_(k, false);
  }
  return false;
}

bool Strip::onBackground(const TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
      lastX_ = e.x;
      inDrag_ = true;
      break;
    case TouchPhase::Moved: {
      if (!inDrag_) {
        lastX_ = e.x;
        inDrag_ = true;
      }
      const double delta = (e.x - lastX_) * kBackgroundDragFactor;
      lastX_ = e.x;
      moveBy(delta);
      break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      inDrag_ = false;
      break;
  }
  return true;
}

}  // namespace wl::title
