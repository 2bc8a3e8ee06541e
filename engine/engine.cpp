#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace wl {

ContentArea ContentArea::fit(double screenW, double screenH) {
  ContentArea a;
  a.screenWidth = screenW;
  a.screenHeight = screenH;
  a.scale = std::min(screenW / kContentWidth, screenH / kContentHeight);
  if (!(a.scale > 0)) a.scale = 1;
  a.offsetX = (screenW - kContentWidth * a.scale) / 2;
  a.offsetY = (screenH - kContentHeight * a.scale) / 2;
  return a;
}

const char* imageSuffixForScale(double scale) {
  if (scale >= 3) return "@4x";
  if (scale >= 1.5) return "@2x";
  return "";
}

const char* ContentArea::imageSuffix() const { return imageSuffixForScale(scale); }

Engine::Engine(Platform& platform, AudioBackend& audio, const TextMetrics* metrics)
    : platform_(platform), audio_(audio), metrics_(metrics ? metrics : &estimated_) {
  stage_ = std::make_unique<Group>(*this);
  stage_->label = "stage";
}

Engine::~Engine() {
  // Everything below the stage goes before the engine's bookkeeping does.
  stage_.reset();
  graveyard_.clear();
  for (auto& s : sounds_) audio_.release(s.handle);
}

// ---------------------------------------------------------------- display tree

Group* Engine::newGroup(Group* parent) {
  auto g = std::make_unique<Group>(*this);
  return static_cast<Group*>((parent ? parent : stage_.get())->insert(std::move(g)));
}

Image* Engine::newImage(Group* parent, const std::string& file, double w, double h) {
  auto o = std::make_unique<Image>(*this, file, w, h);
  return static_cast<Image*>((parent ? parent : stage_.get())->insert(std::move(o)));
}

Text* Engine::newText(Group* parent, const std::string& text, double fontSize, Color color) {
  auto o = std::make_unique<Text>(*this, text, fontSize, color);
  return static_cast<Text*>((parent ? parent : stage_.get())->insert(std::move(o)));
}

RectShape* Engine::newRect(Group* parent, double left, double top, double w, double h, Color fill) {
  auto o = std::make_unique<RectShape>(*this, w, h, fill);
  o->x = left + w / 2;
  o->y = top + h / 2;
  return static_cast<RectShape*>((parent ? parent : stage_.get())->insert(std::move(o)));
}

Particle* Engine::newParticle(Group* parent, const std::string& file, double w, double h) {
  auto o = std::make_unique<Particle>(*this, file, w, h);
  return static_cast<Particle*>((parent ? parent : stage_.get())->insert(std::move(o)));
}

void Engine::retire(std::unique_ptr<DisplayObject> obj) { graveyard_.push_back(std::move(obj)); }

void Engine::collectGarbage() {
  // Destroying one object may retire others (a scene tearing itself down), so loop.
  while (!graveyard_.empty()) {
    auto dead = std::move(graveyard_);
    graveyard_.clear();
    dead.clear();
  }
}

void Engine::forgetObject(DisplayObject* obj) {
  auto inside = [obj](const DisplayObject* o) {
    if (o == obj) return true;
    return obj->kind() == ObjectKind::Group && static_cast<Group*>(obj)->contains(o);
  };
  for (auto& f : fades_) {
    if (f.alive && inside(f.obj)) f.alive = false;
  }
  if (focus_ && inside(focus_)) focus_ = nullptr;
}

// ---------------------------------------------------------------- clock

double Engine::nextFrameTime() const { return static_cast<double>((frame_ + 1) * 1000) / 30.0; }

void Engine::stepFrame() { runFrameAt(nextFrameTime()); }

void Engine::advance(double ms) {
  const double target = now_ + ms;
  while (nextFrameTime() <= target) runFrameAt(nextFrameTime());
  now_ = std::max(now_, target);
}

void Engine::runFrameAt(double t) {
  // The frame grid is fixed; a suspended app lets its slots pass without running them.
  ++frame_;
  now_ = t;
  if (suspended_) return;
  runTimers();
  runFades();
  const std::size_t n = frameListeners_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!frameListeners_[i].alive) continue;
    auto fn = frameListeners_[i].fn;  // the listener may remove itself
    fn();
    collectGarbage();
  }
  std::erase_if(frameListeners_, [](const FrameEntry& e) { return !e.alive; });
  collectGarbage();
}

ListenerId Engine::addFrameListener(std::function<void()> fn) {
  const ListenerId id = nextId_++;
  frameListeners_.push_back({id, std::move(fn), true});
  return id;
}

void Engine::removeFrameListener(ListenerId id) {
  for (auto& e : frameListeners_)
    if (e.id == id) e.alive = false;
}

bool Engine::hasFrameListener(ListenerId id) const {
  return std::any_of(frameListeners_.begin(), frameListeners_.end(),
                     [id](const FrameEntry& e) { return e.id == id && e.alive; });
}

TimerId Engine::addTimer(double delayMs, std::function<void()> fn) {
  const TimerId id = nextId_++;
  timers_.push_back({id, now_ + std::max(0.0, delayMs), std::move(fn)});
  return id;
}

void Engine::cancelTimer(TimerId id) {
  std::erase_if(timers_, [id](const TimerEntry& t) { return t.id == id; });
}

void Engine::runTimers() {
  // Timers that fall due now run in due order; ties keep their creation order (ids grow).
  for (;;) {
    auto best = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->due > now_ + 1e-9) continue;
      if (best == timers_.end() || it->due < best->due || (it->due == best->due && it->id < best->id)) best = it;
    }
    if (best == timers_.end()) return;
    auto fn = std::move(best->fn);
    timers_.erase(best);
    fn();
    collectGarbage();
  }
}

FadeId Engine::fadeTo(DisplayObject* obj, double alpha, double ms, std::function<void()> done) {
  if (!obj) return 0;
  const FadeId id = nextId_++;
  fades_.push_back({id, obj, obj->alpha, alpha, now_, std::max(0.0, ms), std::move(done), true});
  return id;
}

void Engine::cancelFade(FadeId id) {
  for (auto& f : fades_)
    if (f.id == id) f.alive = false;
}

void Engine::runFades() {
  const std::size_t n = fades_.size();
  std::vector<std::function<void()>> finished;
  for (std::size_t i = 0; i < n; ++i) {
    FadeEntry& f = fades_[i];
    if (!f.alive) continue;
    const double p = f.duration <= 0 ? 1.0 : std::min(1.0, (now_ - f.start) / f.duration);
    f.obj->alpha = f.from + (f.to - f.from) * p;
    if (p >= 1.0) {
      f.obj->alpha = f.to;
      f.alive = false;
      if (f.done) finished.push_back(std::move(f.done));
    }
  }
  std::erase_if(fades_, [](const FadeEntry& f) { return !f.alive; });
  for (auto& fn : finished) {
    fn();
    collectGarbage();
  }
}

void Engine::suspend() {
  if (suspended_) return;
  cancelTouch();
  suspended_ = true;
  suspendedAt_ = now_;
  audio_.pauseAll();
}

void Engine::resume() {
  if (!suspended_) return;
  suspended_ = false;
  const double away = now_ - suspendedAt_;
  pausedMs_ += away;
  for (auto& t : timers_) t.due += away;
  for (auto& f : fades_) f.start += away;
  audio_.resumeAll();
}

// ---------------------------------------------------------------- input

bool Engine::dispatchTo(DisplayObject* obj, const TouchEvent& ev) {
  if (obj->kind() == ObjectKind::Group) {
    auto* g = static_cast<Group*>(obj);
    if (!g->visible || g->alpha <= 0) return false;
    // Snapshot: a listener may restructure the tree.
    std::vector<DisplayObject*> kids;
    kids.reserve(g->numChildren());
    for (std::size_t i = 0; i < g->numChildren(); ++i) kids.push_back(g->child(i));
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if ((*it)->parent() != g) continue;
      if (dispatchTo(*it, ev)) return true;
    }
  }
  if (!obj->hasTouchListener() || obj->isRemoved() || !obj->isShownOnScreen()) return false;
  if (!obj->contentBounds().contains({ev.x, ev.y})) return false;
  auto fn = obj->touchListener();
  return fn(*obj, ev);
}

void Engine::dispatchTouch(const TouchEvent& ev) {
  if (!alerts_.empty() || suspended_) return;
  if (ev.phase == TouchPhase::Began)
    touch_ = TouchState::Live;
  else if (touch_ == TouchState::CutOff)
    return;  // the rest of a touch that was already cancelled for the game
  else if (ev.phase != TouchPhase::Moved)
    touch_ = TouchState::None;
  lastTouch_ = ev;
  deliverTouch(ev);
  collectGarbage();
}

void Engine::deliverTouch(const TouchEvent& ev) {
  if (focus_) {
    DisplayObject* f = focus_;
    if (f->hasTouchListener()) {
      auto fn = f->touchListener();
      fn(*f, ev);
    }
  } else {
    dispatchTo(stage_.get(), ev);
  }
}

void Engine::cancelTouch() {
  if (touch_ != TouchState::Live) return;
  touch_ = TouchState::CutOff;
  // Whoever would receive the next event of the touch is told, the object holding it or else
  // whatever is under the last point, exactly as a Cancelled from the platform would reach them.
  TouchEvent cancelled = lastTouch_;
  cancelled.phase = TouchPhase::Cancelled;
  deliverTouch(cancelled);
  focus_ = nullptr;
}

void Engine::setFocus(DisplayObject* obj) { focus_ = obj; }

ListenerId Engine::addKeyListener(KeyListener fn) {
  const ListenerId id = nextId_++;
  keyListeners_.push_back({id, std::move(fn), true});
  return id;
}

void Engine::removeKeyListener(ListenerId id) {
  for (auto& k : keyListeners_)
    if (k.id == id) k.alive = false;
}

bool Engine::dispatchKey(const KeyEvent& ev) {
  if (suspended_) return false;
  if (!alerts_.empty()) {
    // A dialog has the keys: the back key closes it, as a native dialog would.
    if (ev.name == "back" && ev.down) answerTopAlert(0);
    return ev.name == "back";
  }
  bool consumed = false;
  const std::size_t n = keyListeners_.size();
  for (std::size_t i = 0; i < n && !consumed; ++i) {
    if (!keyListeners_[i].alive) continue;
    auto fn = keyListeners_[i].fn;
    consumed = fn(ev);
  }
  std::erase_if(keyListeners_, [](const KeyEntry& k) { return !k.alive; });
  collectGarbage();
  return consumed;
}

// ---------------------------------------------------------------- dialogs

std::uint64_t Engine::showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                                std::function<void(AlertAnswer)> onAnswer, int defaultButton) {
  const std::uint64_t id = nextId_++;
  const int last = std::max(static_cast<int>(buttons.size()), 1);
  alerts_.push_back({id, std::move(title), std::move(message), std::move(buttons), std::move(onAnswer),
                     std::clamp(defaultButton, 1, last)});
  // A dialog takes over the screen: the touch in progress ends for the game, and whatever held
  // it is told so, or a hold it was counting would go on with no finger on it; the release that
  // follows acts on nothing.
  cancelTouch();
  return id;
}

bool Engine::answerTopAlert(int index) {
  if (alerts_.empty()) return false;
  Alert a = std::move(alerts_.back());
  alerts_.pop_back();
  if (index < 0 || index > static_cast<int>(a.buttons.size())) index = 0;
  if (a.onAnswer) a.onAnswer(AlertAnswer{index});
  collectGarbage();
  return true;
}

// ---------------------------------------------------------------- sound

SoundId Engine::loadSound(const std::string& file) {
  const SoundId id = nextId_++;
  const int handle = audio_.load(platform_.assetsDir() + "/" + file);
  sounds_.push_back({id, file, handle});
  soundEvents_.push_back({SoundEvent::Load, file});
  return id;
}

void Engine::playSound(SoundId id) {
  for (auto& s : sounds_) {
    if (s.id != id) continue;
    soundEvents_.push_back({SoundEvent::Play, s.name});
    if (s.handle) audio_.play(s.handle);
    return;
  }
}

void Engine::stopAllSounds() {
  soundEvents_.push_back({SoundEvent::StopAll, ""});
  audio_.stopAll();
}

void Engine::releaseSound(SoundId id) {
  for (auto it = sounds_.begin(); it != sounds_.end(); ++it) {
    if (it->id != id) continue;
    soundEvents_.push_back({SoundEvent::Release, it->name});
    if (it->handle) audio_.release(it->handle);
    sounds_.erase(it);
    return;
  }
}

std::vector<std::string> Engine::loadedSounds() const {
  std::vector<std::string> names;
  for (const auto& s : sounds_) names.push_back(s.name);
  return names;
}

// ---------------------------------------------------------------- platform

void Engine::openURL(const std::string& url) {
  openRequests_.push_back({OpenRequest::Url, url, StorePopupMode::Page});
  platform_.openURL(url);
}

void Engine::showStorePopup(StorePopupMode mode, const std::string& productId) {
  openRequests_.push_back({OpenRequest::StorePopup, productId, mode});
  platform_.showStorePopup(mode, productId);
}

void Engine::showReviewPrompt() {
  openRequests_.push_back({OpenRequest::ReviewPrompt, "", StorePopupMode::Rating});
  platform_.showReviewPrompt();
}

void Engine::exitApp() {
  exited_ = true;
  platform_.exitApp();
}

std::vector<SoundEvent> Engine::takeSoundEvents() { return std::exchange(soundEvents_, {}); }
std::vector<OpenRequest> Engine::takeOpenRequests() { return std::exchange(openRequests_, {}); }

std::size_t Engine::frameListenerCount() const {
  return static_cast<std::size_t>(
      std::count_if(frameListeners_.begin(), frameListeners_.end(), [](const FrameEntry& e) { return e.alive; }));
}
std::size_t Engine::keyListenerCount() const {
  return static_cast<std::size_t>(
      std::count_if(keyListeners_.begin(), keyListeners_.end(), [](const KeyEntry& e) { return e.alive; }));
}
std::size_t Engine::timerCount() const { return timers_.size(); }
std::size_t Engine::fadeCount() const {
  return static_cast<std::size_t>(
      std::count_if(fades_.begin(), fades_.end(), [](const FadeEntry& f) { return f.alive; }));
}

static std::size_t countTouch(const DisplayObject* o) {
  std::size_t n = o->hasTouchListener() ? 1 : 0;
  if (o->kind() == ObjectKind::Group) {
    const auto* g = static_cast<const Group*>(o);
    for (std::size_t i = 0; i < g->numChildren(); ++i) n += countTouch(g->child(i));
  }
  return n;
}
std::size_t Engine::touchListenerCount() const { return countTouch(stage_.get()); }

// ---------------------------------------------------------------- helpers

std::string Platform::languageCode() const {
  const std::string id = localeIdentifier();
  const auto p = id.find('_');
  return p == std::string::npos ? id : id.substr(0, p);
}

TextSize EstimatedTextMetrics::measure(const std::string& utf8, double fontSize, const std::string&) const {
  std::size_t glyphs = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++glyphs;
  return {static_cast<double>(glyphs) * fontSize * 0.55, std::ceil(fontSize * 1.25)};
}

}  // namespace wl
