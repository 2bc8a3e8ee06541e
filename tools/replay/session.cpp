/*
 * Builds a complete game on the headless backend, feeds it time, touches and keys, and reports its
 * state as one JSON line. launch() makes the platform, sound, text metrics and engine before the
 * app that runs on them, and the script commands then go through the engine. The object searches
 * share one flattened list of the stage, whose order decides which match counts as first or
 * topmost. dump() writes through the small writers above it and empties the engine's queues of
 * sounds and open requests.
 */
#include "tools/replay/session.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "shell/settings.h"
#include "tools/replay/documents_files.h"
#include "tools/replay/json.h"
#include "tools/replay/pixels.h"
#include "tools/replay/shot_file.h"

namespace wl {

namespace fs = std::filesystem;

ReplaySession::ReplaySession(SessionOptions options) : options_(std::move(options)) {
  if (options_.dataDir.empty()) {
    // mkdtemp replaces the six X's in place, hence the mutable string. Ownership is recorded only
    // once the folder has been made, so the destructor never deletes one the caller named.
    std::string tmpl = (fs::temp_directory_path() / "wavelorn-replay-XXXXXX").string();
    if (char* d = mkdtemp(tmpl.data())) {
      dataDir_ = d;
      ownsDataDir_ = true;
    }
  } else {
    dataDir_ = options_.dataDir;
    // The error_code form does not throw, and a folder that already exists is no error, so a run
    // can pick up an earlier run's documents.
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
  }
  launch();
}

// Tears down in reverse of launch(): the app was built on the engine, and the engine on the
// platform, sound and metrics. The folder goes last, so it is still there while those two shut
// down.
ReplaySession::~ReplaySession() {
  app_.reset();
  engine_.reset();
  if (ownsDataDir_) {
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
}

// Needs app_ and engine_ to be empty on entry: the assignments below destroy the previous
// platform, audio and metrics, which an engine still alive would have been built on.
void ReplaySession::launch() {
  HeadlessSettings hs;
  hs.locale = options_.locale;
  hs.platform = options_.platform;
  hs.platformVersion = options_.platformVersion;
  hs.documentsDir = dataDir_;
  hs.assetsDir = defaultAssetsDir();
  platform_ = std::make_unique<HeadlessPlatform>(hs);
  audio_ = std::make_unique<SilentAudio>();
  metrics_ = replayPixels().textMetrics(hs.assetsDir);
  // The engine gets a plain pointer to the metrics, which stay owned by the session. A caller's
  // audio backend is not owned here, and is used again at each relaunch, so it has to outlive them
  // all.
  engine_ = std::make_unique<Engine>(*platform_, options_.audio ? *options_.audio : *audio_, metrics_.get());
  // Each launch sets the same epoch, so a relaunch begins at clockSeconds again, not where the
  // previous launch stopped.
  engine_->setEpoch(options_.clockSeconds);
  engine_->setContentArea(ContentArea::fit(options_.screenWidth, options_.screenHeight));
  AppOptions ao;
  if (!options_.storefront.empty()) {
    // A name that does not parse is passed over, which leaves the AppOptions default just as an
    // empty name does.
    if (auto s = parseStorefront(options_.storefront)) ao.storefront = *s;
  }
  if (!options_.scene.empty()) ao.firstScene = options_.scene;
  ao.play = options_.play;
  app_ = std::make_unique<App>(*engine_, ao);
  app_->start();
  engine_->collectGarbage();
}

// dataDir_ and options_ carry over, so the next launch finds the saved files and gets the same
// settings. Both resets must come before launch(), which replaces what the old engine was built
// on.
void ReplaySession::relaunch() {
  app_.reset();
  engine_.reset();
  launch();
}

void ReplaySession::frames(int n) {
  // Zero or a negative count steps no frame.
  for (int i = 0; i < n; ++i) engine_->stepFrame();
}

void ReplaySession::ms(double n) { engine_->advance(n); }

void ReplaySession::touch(TouchPhase phase, double x, double y) {
  // Only a press sets the start point, and later phases repeat it: press(100, 50) then move(130,
  // 60) sends a move at (130, 60) with start (100, 50).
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
  // The reason is collected locally because the caller may pass no whyNot; theirs is written only
  // on failure.
  std::string why;
  const bool ok = writeShot(*engine_, platform_->assetsDir(), file, scale, why);
  if (!ok && whyNot) *whyNot = why;
  return ok;
}

const std::string* ReplaySession::openErrorReport() const {
  // Only the scene manager's reports begin so (its programming errors); each raises its error
  // once it is dismissed.
  static const std::string kPrefix = "Stagewright ERROR: ";
  // rfind with position 0 can match only at the very start, so a message that merely mentions the
  // prefix later on does not count. The result points into the alert itself: copy the text before
  // the dialog is answered.
  for (const Alert& a : engine_->alerts())
    if (a.message.rfind(kPrefix, 0) == 0) return &a.message;
  return nullptr;
}

// Lists a parent before its children, and children by index. findImage() and findLabelled() depend
// on this order.
static void flatten(DisplayObject* o, std::vector<DisplayObject*>& out) {
  out.push_back(o);
  if (o->kind() == ObjectKind::Group) {
    auto* g = static_cast<Group*>(o);
    for (std::size_t i = 0; i < g->numChildren(); ++i) flatten(g->child(i), out);
  }
}

// Starts from the stage's children, so the stage itself is not in the list.
std::vector<DisplayObject*> ReplaySession::objects() const {
  std::vector<DisplayObject*> out;
  Group& st = engine_->stage();
  for (std::size_t i = 0; i < st.numChildren(); ++i) flatten(st.child(i), out);
  return out;
}

std::vector<Image*> ReplaySession::findImages(const std::string& file) const {
  std::vector<Image*> out;
  for (DisplayObject* o : objects()) {
    // The kind is tested first because it is what makes the static_cast valid; particles are read
    // as images too.
    if ((o->kind() == ObjectKind::Image || o->kind() == ObjectKind::Particle) &&
        static_cast<Image*>(o)->file() == file)
      out.push_back(static_cast<Image*>(o));
  }
  return out;
}

Image* ReplaySession::findImage(const std::string& file) const {
  auto all = findImages(file);
  // The last match in draw order lies on top of the others.
  return all.empty() ? nullptr : all.back();
}

DisplayObject* ReplaySession::findLabelled(const std::string& label) const {
  // Takes the first match, the opposite end of the list from findImage().
  for (DisplayObject* o : objects())
    if (o->label == label) return o;
  return nullptr;
}

namespace {

// Whatever is neither bool nor double must hold a string; std::get would throw on anything else.
void writeValue(json::Writer& w, const StoreValue& v) {
  if (const bool* b = std::get_if<bool>(&v))
    w.boolean(*b);
  else if (const double* d = std::get_if<double>(&v))
    w.number(*d);
  else
    w.string(std::get<std::string>(v));
}

// The image, text and label keys appear only where they apply, so a reader of the dump must allow
// for their absence.
void writeObject(json::Writer& w, const DisplayObject* o) {
  w.beginObject().key("kind").string(kindName(o->kind()));
  if (o->kind() == ObjectKind::Image || o->kind() == ObjectKind::Particle)
    w.key("image").string(static_cast<const Image*>(o)->file());
  if (o->kind() == ObjectKind::Text) w.key("text").string(static_cast<const Text*>(o)->text());
  if (!o->label.empty()) w.key("label").string(o->label);
  std::vector<std::string> path;
  // Climbs from the nearest group outwards and inserts at the front, so the outermost name comes
  // first: an object in "b", itself inside "a", gives ["a","b"]. The group without a parent ends
  // the climb and is left out, while an unlabelled group still adds an empty string.
  for (const Group* p = o->parent(); p && p->parent(); p = p->parent()) path.insert(path.begin(), p->label);
  w.key("path").beginArray();
  for (const std::string& name : path) w.string(name);
  w.endArray();
  w.key("x").number(o->x).key("y").number(o->y);
  w.key("anchorX").number(o->anchorX).key("anchorY").number(o->anchorY);
  w.key("xScale").number(o->xScale).key("yScale").number(o->yScale);
  w.key("rotation").number(o->rotation).key("alpha").number(o->alpha);
  w.key("visible").boolean(o->visible);
  w.key("width").number(o->width).key("height").number(o->height);
  const Bounds b = o->contentBounds();
  w.key("bounds");
  if (b.empty)
    w.null();
  else
    w.beginArray().number(b.xMin).number(b.yMin).number(b.xMax).number(b.yMax).endArray();
  w.key("touch").boolean(o->hasTouchListener());
  w.endObject();
}

void writeSound(json::Writer& w, const SoundEvent& ev) {
  w.beginObject();
  switch (ev.kind) {
    case SoundEvent::Load:
      w.key("load").string(ev.name);
      break;
    case SoundEvent::Play:
      w.key("play").string(ev.name);
      // Written only when true, so a missing key means the sound was not muted.
      if (ev.muted) w.key("muted").boolean(true);
      break;
    case SoundEvent::StopAll:
      w.key("stopAll").boolean(true);
      break;
    case SoundEvent::Release:
      w.key("release").string(ev.name);
      break;
  }
  w.endObject();
}

void writeRequest(json::Writer& w, const OpenRequest& r) {
  w.beginObject();
  switch (r.kind) {
    case OpenRequest::Url:
      w.key("url").string(r.target);
      break;
    case OpenRequest::StorePopup:
      w.key("storePopup").beginObject();
      w.key("mode").string(r.mode == StorePopupMode::Rating ? "rating" : "page").key("id").string(r.target);
      w.endObject();
      break;
    case OpenRequest::ReviewPrompt:
      w.key("reviewPrompt").boolean(true);
      break;
  }
  w.endObject();
}

// With the keyboard, where the keys are in the dialog: in keyboard play they are what moves it.
void writeAlert(json::Writer& w, const Alert& a, bool withSelected) {
  w.beginObject().key("title").string(a.title).key("message").string(a.message);
  w.key("buttons").beginArray();
  for (const std::string& b : a.buttons) w.string(b);
  w.endArray();
  if (withSelected) w.key("selected").integer(a.selected);
  w.endObject();
}

// null, or where the keyboard focus is and what it shows.
void writeFocus(json::Writer& w, const Engine& e) {
  const std::optional<FocusTarget> f = e.keyboardFocus();
  if (!f) {
    w.null();
    return;
  }
  w.beginObject().key("label").string(f->label).key("image");
  if (f->image.empty())
    w.null();
  else
    w.string(f->image);
  w.key("x").number(f->centre.x).key("y").number(f->centre.y);
  w.endObject();
}

}  // namespace

// Not a pure read: a second dump straight after the first shows the same objects but no sounds or
// opened requests.
std::string ReplaySession::dump() {
  Engine& e = *engine_;
  Stagewright& sw = app_->stagewright();
  const Globals& g = app_->globals();
  json::Writer w;
  w.beginObject();
  w.key("t").number(e.now()).key("frame").integer(e.frameCount());
  w.key("scene").string(sw.getCurrScene()).key("busy").boolean(sw.busy());
  w.key("incoming").string(sw.getNextScene());
  w.key("language").string(g.language).key("switchscene").boolean(g.switchscene);
  w.key("exited").boolean(e.exitRequested());
  w.key("storefront").string(storefrontName(g.storefront));
  w.key("suspended").boolean(e.suspended());
  // The key is there only for runs started with the mute option; other dumps do not carry it.
  if (options_.play.mute) w.key("muted").boolean(e.soundMuted());

  w.key("objects").beginArray();
  for (const DisplayObject* o : objects()) writeObject(w, o);
  w.endArray();

  w.key("sounds").beginArray();
  // Takes from the same queue as takeSounds(), so whichever runs first gets the events.
  for (const SoundEvent& ev : e.takeSoundEvents()) writeSound(w, ev);
  w.endArray();
  w.key("loadedSounds").beginArray();
  for (const std::string& n : e.loadedSounds()) w.string(n);
  w.endArray();

  w.key("opened").beginArray();
  for (const OpenRequest& r : e.takeOpenRequests()) writeRequest(w, r);
  w.endArray();

  w.key("alerts").beginArray();
  for (const Alert& a : e.alerts()) writeAlert(w, a, e.keyboardPlay());
  w.endArray();

  const std::string storeFile = KeyValueStore::fileName(kSettingsStoreName);
  w.key("settings").beginObject();
  // Read back from the file in the documents folder, so this shows what has been saved, not what
  // the app holds in memory. The key is written before the value, as the writer needs.
  for (const auto& [k, v] : KeyValueStore::readFile(dataDir_ + "/" + storeFile)) writeValue(w.key(k), v);
  w.endObject();

  w.key("files").beginObject();
  for (const auto& [name, content] : readSmallFiles(dataDir_, storeFile)) w.key(name).string(content);
  w.endObject();

  w.key("listeners").beginObject();
  w.key("frame").count(e.frameListenerCount()).key("touch").count(e.touchListenerCount());
  w.key("timers").count(e.timerCount()).key("fades").count(e.fadeCount()).key("keys").count(e.keyListenerCount());
  w.endObject();
  w.key("focus");
  writeFocus(w, e);
  w.endObject();
  return w.text();
}

}  // namespace wl
