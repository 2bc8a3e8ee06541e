#include "tools/replay/session.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/sdl/font_metrics.h"
#include "shell/settings.h"
#include "tools/replay/documents_files.h"
#include "tools/replay/json.h"
#include "tools/replay/shot_file.h"

namespace wl {

namespace fs = std::filesystem;

ReplaySession::ReplaySession(SessionOptions options) : options_(std::move(options)) {
  if (options_.dataDir.empty()) {
    std::string tmpl = (fs::temp_directory_path() / "wavelorn-replay-XXXXXX").string();
    if (char* d = mkdtemp(tmpl.data())) {
      dataDir_ = d;
      ownsDataDir_ = true;
    }
  } else {
    dataDir_ = options_.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
  }
  launch();
}

ReplaySession::~ReplaySession() {
  app_.reset();
  engine_.reset();
  if (ownsDataDir_) {
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
}

void ReplaySession::launch() {
  HeadlessSettings hs;
  hs.locale = options_.locale;
  hs.platform = options_.platform;
  hs.platformVersion = options_.platformVersion;
  hs.documentsDir = dataDir_;
  hs.assetsDir = defaultAssetsDir();
  platform_ = std::make_unique<HeadlessPlatform>(hs);
  audio_ = std::make_unique<SilentAudio>();
  metrics_ = makeFontTextMetrics(hs.assetsDir);
  engine_ = std::make_unique<Engine>(*platform_, *audio_, metrics_.get());
  engine_->setEpoch(options_.clockSeconds);
  engine_->setContentArea(ContentArea::fit(options_.screenWidth, options_.screenHeight));
  AppOptions ao;
  if (!options_.storefront.empty()) {
    if (auto s = parseStorefront(options_.storefront)) ao.storefront = *s;
  }
  if (!options_.scene.empty()) ao.firstScene = options_.scene;
  ao.play = options_.play;
  app_ = std::make_unique<App>(*engine_, ao);
  app_->start();
  engine_->collectGarbage();
}

void ReplaySession::relaunch() {
  app_.reset();
  engine_.reset();
  launch();
}

void ReplaySession::frames(int n) {
  for (int i = 0; i < n; ++i) engine_->stepFrame();
}

void ReplaySession::ms(double n) { engine_->advance(n); }

void ReplaySession::touch(TouchPhase phase, double x, double y) {
  if (phase == TouchPhase::Began) {
    touchStartX_ = x;
    touchStartY_ = y;
  }
  engine_->dispatchTouch(TouchEvent{phase, x, y, touchStartX_, touchStartY_});
}

void ReplaySession::press(double x, double y) { touch(TouchPhase::Began, x, y); }
void ReplaySession::move(double x, double y) { touch(TouchPhase::Moved, x, y); }
void ReplaySession::release(double x, double y) { touch(TouchPhase::Ended, x, y); }
void ReplaySession::cancel(double x, double y) { touch(TouchPhase::Cancelled, x, y); }

void ReplaySession::key(const std::string& name, bool down) { engine_->dispatchKey(KeyEvent{name, down}); }

bool ReplaySession::alert(int button) { return engine_->answerTopAlert(button); }

void ReplaySession::background() { engine_->suspend(); }
void ReplaySession::foreground() { engine_->resume(); }

bool ReplaySession::shot(const std::string& file, double scale, std::string* whyNot) {
  std::string why;
  const bool ok = writeShot(*engine_, platform_->assetsDir(), file, scale, why);
  if (!ok && whyNot) *whyNot = why;
  return ok;
}

const std::string* ReplaySession::openErrorReport() const {
  // Only the scene manager's reports begin so (its programming errors); each raises its error
  // once it is dismissed.
  static const std::string kPrefix = "Stagewright ERROR: ";
  for (const Alert& a : engine_->alerts())
    if (a.message.rfind(kPrefix, 0) == 0) return &a.message;
  return nullptr;
}

static void flatten(DisplayObject* o, std::vector<DisplayObject*>& out) {
  out.push_back(o);
  if (o->kind() == ObjectKind::Group) {
    auto* g = static_cast<Group*>(o);
    for (std::size_t i = 0; i < g->numChildren(); ++i) flatten(g->child(i), out);
  }
}

std::vector<DisplayObject*> ReplaySession::objects() const {
  std::vector<DisplayObject*> out;
  Group& st = engine_->stage();
  for (std::size_t i = 0; i < st.numChildren(); ++i) flatten(st.child(i), out);
  return out;
}

std::vector<Image*> ReplaySession::findImages(const std::string& file) const {
  std::vector<Image*> out;
  for (DisplayObject* o : objects()) {
    if ((o->kind() == ObjectKind::Image || o->kind() == ObjectKind::Particle) &&
        static_cast<Image*>(o)->file() == file)
      out.push_back(static_cast<Image*>(o));
  }
  return out;
}

Image* ReplaySession::findImage(const std::string& file) const {
  auto all = findImages(file);
  return all.empty() ? nullptr : all.back();
}

DisplayObject* ReplaySession::findLabelled(const std::string& label) const {
  for (DisplayObject* o : objects())
    if (o->label == label) return o;
  return nullptr;
}

namespace {

std::string value(const StoreValue& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (const double* d = std::get_if<double>(&v)) return json::number(*d);
  return json::string(std::get<std::string>(v));
}

std::string objectJson(const DisplayObject* o) {
  std::ostringstream s;
  s << "{\"kind\":" << json::string(kindName(o->kind()));
  if (o->kind() == ObjectKind::Image || o->kind() == ObjectKind::Particle)
    s << ",\"image\":" << json::string(static_cast<const Image*>(o)->file());
  if (o->kind() == ObjectKind::Text) s << ",\"text\":" << json::string(static_cast<const Text*>(o)->text());
  if (!o->label.empty()) s << ",\"label\":" << json::string(o->label);
  std::vector<std::string> path;
  for (const Group* p = o->parent(); p && p->parent(); p = p->parent()) path.insert(path.begin(), p->label);
  s << ",\"path\":[";
  for (std::size_t i = 0; i < path.size(); ++i) s << (i ? "," : "") << json::string(path[i]);
  s << "]";
  auto num = [&s](const char* k, double v) { s << ",\"" << k << "\":" << json::number(v); };
  num("x", o->x);
  num("y", o->y);
  num("anchorX", o->anchorX);
  num("anchorY", o->anchorY);
  num("xScale", o->xScale);
  num("yScale", o->yScale);
  num("rotation", o->rotation);
  num("alpha", o->alpha);
  s << ",\"visible\":" << (o->visible ? "true" : "false");
  num("width", o->width);
  num("height", o->height);
  const Bounds b = o->contentBounds();
  if (b.empty)
    s << ",\"bounds\":null";
  else
    s << ",\"bounds\":[" << json::number(b.xMin) << "," << json::number(b.yMin) << "," << json::number(b.xMax) << ","
      << json::number(b.yMax) << "]";
  s << ",\"touch\":" << (o->hasTouchListener() ? "true" : "false") << "}";
  return s.str();
}

// null, or where the keyboard focus is and what it shows.
std::string focusJson(const Engine& e) {
  const std::optional<FocusTarget> f = e.keyboardFocus();
  if (!f) return "null";
  return "{\"label\":" + json::string(f->label) + ",\"image\":" + (f->image.empty() ? "null" : json::string(f->image)) +
         ",\"x\":" + json::number(f->centre.x) + ",\"y\":" + json::number(f->centre.y) + "}";
}

}  // namespace

std::string ReplaySession::dump() {
  Engine& e = *engine_;
  Stagewright& sw = app_->stagewright();
  const Globals& g = app_->globals();
  std::ostringstream s;
  s << "{\"t\":" << json::number(e.now()) << ",\"frame\":" << e.frameCount();
  s << ",\"scene\":" << json::string(sw.getCurrScene()) << ",\"busy\":" << (sw.busy() ? "true" : "false");
  s << ",\"incoming\":" << json::string(sw.getNextScene());
  s << ",\"language\":" << json::string(g.language) << ",\"switchscene\":" << (g.switchscene ? "true" : "false");
  s << ",\"exited\":" << (e.exitRequested() ? "true" : "false");
  s << ",\"storefront\":" << json::string(storefrontName(g.storefront));
  s << ",\"suspended\":" << (e.suspended() ? "true" : "false");

  s << ",\"objects\":[";
  bool first = true;
  for (DisplayObject* o : objects()) {
    s << (first ? "" : ",") << objectJson(o);
    first = false;
  }
  s << "]";

  s << ",\"sounds\":[";
  first = true;
  for (const SoundEvent& ev : e.takeSoundEvents()) {
    s << (first ? "" : ",");
    first = false;
    switch (ev.kind) {
      case SoundEvent::Load: s << "{\"load\":" << json::string(ev.name) << "}"; break;
      case SoundEvent::Play: s << "{\"play\":" << json::string(ev.name) << "}"; break;
      case SoundEvent::StopAll: s << "{\"stopAll\":true}"; break;
      case SoundEvent::Release: s << "{\"release\":" << json::string(ev.name) << "}"; break;
    }
  }
  s << "],\"loadedSounds\":[";
  first = true;
  for (const std::string& n : e.loadedSounds()) {
    s << (first ? "" : ",") << json::string(n);
    first = false;
  }
  s << "]";

  s << ",\"opened\":[";
  first = true;
  for (const OpenRequest& r : e.takeOpenRequests()) {
    s << (first ? "" : ",");
    first = false;
    switch (r.kind) {
      case OpenRequest::Url: s << "{\"url\":" << json::string(r.target) << "}"; break;
      case OpenRequest::StorePopup:
        s << "{\"storePopup\":{\"mode\":" << json::string(r.mode == StorePopupMode::Rating ? "rating" : "page")
          << ",\"id\":" << json::string(r.target) << "}}";
        break;
      case OpenRequest::ReviewPrompt: s << "{\"reviewPrompt\":true}"; break;
    }
  }
  s << "]";

  s << ",\"alerts\":[";
  first = true;
  for (const Alert& a : e.alerts()) {
    s << (first ? "" : ",") << "{\"title\":" << json::string(a.title) << ",\"message\":" << json::string(a.message)
      << ",\"buttons\":[";
    for (std::size_t i = 0; i < a.buttons.size(); ++i) s << (i ? "," : "") << json::string(a.buttons[i]);
    s << "]";
    // Where the keys are in the dialog; reported in keyboard play, where they are what moves it.
    if (e.keyboardPlay()) s << ",\"selected\":" << a.selected;
    s << "}";
    first = false;
  }
  s << "]";

  s << ",\"settings\":{";
  first = true;
  for (const auto& [k, v] : KeyValueStore::readFile(dataDir_ + "/" + KeyValueStore::fileName(kSettingsStoreName))) {
    s << (first ? "" : ",") << json::string(k) << ":" << value(v);
    first = false;
  }
  s << "}";

  s << ",\"files\":{";
  first = true;
  for (const auto& [name, content] : readSmallFiles(dataDir_, KeyValueStore::fileName(kSettingsStoreName))) {
    s << (first ? "" : ",") << json::string(name) << ":" << json::string(content);
    first = false;
  }
  s << "}";

  s << ",\"listeners\":{\"frame\":" << e.frameListenerCount() << ",\"touch\":" << e.touchListenerCount()
    << ",\"timers\":" << e.timerCount() << ",\"fades\":" << e.fadeCount() << ",\"keys\":" << e.keyListenerCount()
    << "}";
  s << ",\"focus\":" << focusJson(e);
  s << "}";
  return s.str();
}

}  // namespace wl
