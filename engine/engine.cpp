#include "engine/engine.h"

#include <utility>

namespace wl {

Engine::Engine(Platform& platform, AudioBackend& audio, const TextMetrics* metrics)
    : platform_(platform),
      metrics_(metrics ? metrics : &estimated_),
      scheduler_(graveyard_),
      keys_(graveyard_),
      dialogs_(graveyard_),
      sounds_(audio, platform),
      stage_(std::make_unique<Group>(*this)),
      touch_(*stage_, graveyard_),
      keyFocus_(*stage_, touch_),
      scan_(keyFocus_, dialogs_) {
  stage_->label = "stage";
}

Engine::~Engine() {
  // Everything below the stage goes before the parts do.
  stage_.reset();
  graveyard_.collect();
}

// ---------------------------------------------------------------- display tree

DisplayObject* Engine::place(Group* parent, std::unique_ptr<DisplayObject> obj) {
  return (parent ? parent : stage_.get())->insert(std::move(obj));
}

Group* Engine::newGroup(Group* parent) { return static_cast<Group*>(place(parent, std::make_unique<Group>(*this))); }

Image* Engine::newImage(Group* parent, const std::string& file, double w, double h) {
  return static_cast<Image*>(place(parent, std::make_unique<Image>(*this, file, w, h)));
}

Text* Engine::newText(Group* parent, const std::string& text, double fontSize, Color color) {
  return static_cast<Text*>(place(parent, std::make_unique<Text>(*this, text, fontSize, color)));
}

RectShape* Engine::newRect(Group* parent, double left, double top, double w, double h, Color fill) {
  auto o = std::make_unique<RectShape>(*this, w, h, fill);
  o->x = left + w / 2;
  o->y = top + h / 2;
  return static_cast<RectShape*>(place(parent, std::move(o)));
}

Particle* Engine::newParticle(Group* parent, const std::string& file, double w, double h) {
  return static_cast<Particle*>(place(parent, std::make_unique<Particle>(*this, file, w, h)));
}

void Engine::forgetObject(DisplayObject* obj) {
  scheduler_.forgetObject(obj);
  touch_.forgetObject(obj);
  keyFocus_.forgetObject(obj);
}

// ---------------------------------------------------------------- where the parts meet

void Engine::suspend() {
  if (scheduler_.suspended()) return;
  touch_.cancelTouch();
  scheduler_.suspend();
  sounds_.pauseAll();
}

void Engine::resume() {
  if (!scheduler_.suspended()) return;
  scheduler_.resume();
  sounds_.resumeAll();
  // Back from elsewhere, the player has a full interval before the focus moves on.
  if (scan_.on()) scan_.restart(now());
}

void Engine::setSwitchScan(double ms) {
  scan_.setInterval(ms, now());
  if (scan_.on())
    scheduler_.setFrameEnd([this] { scan_.frame(now()); });
  else
    scheduler_.setFrameEnd({});
}

void Engine::dispatchTouch(const TouchEvent& ev) {
  if (!dialogs_.alerts().empty() || scheduler_.suspended()) return;
  touch_.dispatch(ev);
}

bool Engine::dispatchKey(const KeyEvent& ev) {
  if (scheduler_.suspended()) return false;
  if (dialogs_.key(ev, keyFocus_.enabled()) || keyFocus_.key(ev)) {
    // Whatever the player did, the scan gives a full interval on where the focus is now.
    if (scan_.on()) scan_.restart(now());
    return true;
  }
  return keys_.dispatch(ev);
}

std::uint64_t Engine::showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                                std::function<void(AlertAnswer)> onAnswer, int defaultButton) {
  const std::uint64_t id =
      dialogs_.show(std::move(title), std::move(message), std::move(buttons), std::move(onAnswer), defaultButton);
  // A dialog takes over the screen: the touch in progress ends for the game, and whatever held
  // it is told so, or a hold it was counting would go on with no finger on it; the release that
  // follows acts on nothing.
  touch_.cancelTouch();
  keyFocus_.letGoOfKeys();
  return id;
}

// ---------------------------------------------------------------- platform

void Engine::openURL(const std::string& url) {
  if (outsideLocked_) return;
  openRequests_.push_back({OpenRequest::Url, url, StorePopupMode::Page});
  platform_.openURL(url);
}

void Engine::showStorePopup(StorePopupMode mode, const std::string& productId) {
  if (outsideLocked_) return;
  openRequests_.push_back({OpenRequest::StorePopup, productId, mode});
  platform_.showStorePopup(mode, productId);
}

void Engine::showReviewPrompt() {
  if (outsideLocked_) return;
  openRequests_.push_back({OpenRequest::ReviewPrompt, "", StorePopupMode::Rating});
  platform_.showReviewPrompt();
}

void Engine::exitApp() {
  exited_ = true;
  platform_.exitApp();
}

std::vector<OpenRequest> Engine::takeOpenRequests() { return std::exchange(openRequests_, {}); }

}  // namespace wl
