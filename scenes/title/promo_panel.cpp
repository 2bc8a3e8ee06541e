#include "scenes/title/promo_panel.h"

#include "scenes/title/hold_gate.h"
#include "shell/app.h"

namespace wl::title {

PromoPanel::PromoPanel(App& app, const PanelObjects& objects, const SoundHandle& buttonSound, Strip& strip, bool shown)
    : app_(app),
      engine_(app.engine()),
      objects_(objects),
      panelHint_(app.engine(), objects.panelHint),
      noticesHint_(app.engine(), objects.noticesHint),
      sound_(buttonSound),
      strip_(strip),
      active_(shown) {}

void PromoPanel::build(bool firstTime) {
  if (firstTime) {
    index_ = engine_.random().between(1, kPanelIndexCount - 1);
    KeyValueStore& settings = app_.settings();
    settings.store("pickedad", static_cast<double>(index_));
    settings.store("firsttime", false);
    settings.save();
  }
  // An inactive panel stays fully transparent, and so takes no touches.
  if (active_) fadePanel(1);
}

void PromoPanel::fadePanel(double alpha) {
  DisplayObject* panel[] = {objects_.plainBanner, objects_.banner, objects_.picture, objects_.cancelButton};
  for (std::size_t i = 0; i < panelFades_.size(); ++i) {
    panelFades_[i].reset();  // the new fade starts from wherever this one got to
    panelFades_[i] = engine_.fadeTo(panel[i], alpha, kPanelFadeMs);
  }
}

void PromoPanel::attach() {
  touches_.add(
      objects_.picture->setTouchListener([this](DisplayObject&, const TouchEvent& e) { return onPicture(e); }));
  touches_.add(
      objects_.cancelButton->setTouchListener([this](DisplayObject&, const TouchEvent& e) { return onCancel(e); }));
}

void PromoPanel::detach() {
  touches_.clear();
  stop(promotion_);
  stop(removal_);
}

int PromoPanel::advanceIndex() {
  index_ = index_ % kPanelIndexCount + 1;
  return index_;
}

void PromoPanel::start(Gate& g, void (PromoPanel::*step)()) {
  if (!g.counter) g.counter = engine_.addFrameListener([this, step] { (this->*step)(); });
}

void PromoPanel::stop(Gate& g) { g.counter.reset(); }

// ---------------------------------------------------------------- promotion gate

void PromoPanel::promotionStep() {
  strip_.clearDragAnchor();
  if (++promotion_.count <= kHoldFrames) return;
  promotion_.count = 0;
  stop(promotion_);
  panelHint_.to(0, kHintFadeMs);
  engine_.setFocus(nullptr);
  // A panel removed while its picture was held has nothing left to show or open.
  if (!active_) return;
  objects_.picture->alpha = 1;
  openPromoTarget(engine_, promoTarget(app_.globals().storefront, index_));
}

void PromoPanel::letGoOfPicture() {
  if (active_) objects_.picture->alpha = 1;
  stop(promotion_);
  panelHint_.to(0, kHintFadeMs);
  promotion_.count = 0;
}

bool PromoPanel::onPicture(const TouchEvent& e) {
  Image& picture = *objects_.picture;
  // Inside is the picture's own size around its centre, twice the size it is drawn at.
  const bool inside = hitTest(picture, e.x, e.y);
  if (e.phase == TouchPhase::Began) {
    picture.alpha = kPressedAlpha;
    panelHint_.to(1, kHintFadeMs);
    promotion_.active = true;
    engine_.setFocus(&picture);
    engine_.playSound(sound_);
    start(promotion_, &PromoPanel::promotionStep);
    return false;
  }
  if (e.phase == TouchPhase::Moved && promotion_.active) {
    if (!inside)
      letGoOfPicture();
    else if (active_)
      picture.alpha = kPressedAlpha;
    return false;
  }
  engine_.setFocus(nullptr);
  if (e.phase == TouchPhase::Moved || !promotion_.active) return false;
  promotion_.active = false;
  // Lifted inside or outside, the count ends with the touch (see the parents button).
  letGoOfPicture();
  return false;
}

// ---------------------------------------------------------------- removal gate

void PromoPanel::removalStep() {
  strip_.clearDragAnchor();
  if (++removal_.count <= kHoldFrames) return;
  // The counter runs on while the finger stays down and repeats this, which changes nothing more.
  fadePanel(0);
  noticesHint_.to(0, kPanelFadeMs);
  KeyValueStore& settings = app_.settings();
  settings.store("adsactive4", false);
  settings.save();
  active_ = false;
  removal_.count = 0;
}

void PromoPanel::letGoOfCancel() {
  if (active_) objects_.cancelButton->alpha = 1;
  stop(removal_);
  noticesHint_.to(0, kHintFadeMs);
  removal_.count = 0;
}

bool PromoPanel::onCancel(const TouchEvent& e) {
  Image& button = *objects_.cancelButton;
  const bool inside = hitTest(button, e.x, e.y);
  if (e.phase == TouchPhase::Began) {
    button.alpha = kPressedAlpha;
    noticesHint_.to(1, kHintFadeMs);
    removal_.active = true;
    engine_.setFocus(&button);
    engine_.playSound(sound_);
    start(removal_, &PromoPanel::removalStep);
    return false;
  }
  if (e.phase == TouchPhase::Moved && removal_.active) {
    // A removed panel stays faded out under the finger.
    if (!inside)
      letGoOfCancel();
    else if (active_)
      button.alpha = kPressedAlpha;
    return false;
  }
  engine_.setFocus(nullptr);
  if (e.phase == TouchPhase::Moved || !removal_.active) return false;
  removal_.active = false;
  letGoOfCancel();
  return false;
}

}  // namespace wl::title
