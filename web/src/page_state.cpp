/*
 * Builds the JSON text piece by piece in one string stream, so the order of the statements is the
 * order of the keys. Small helpers turn strings, numbers and stored values into JSON, and the
 * display tree is first flattened into a list, then written object by object. Sounds and opened
 * addresses come from RecentEvents, which collect() fills beforehand from the engine's events;
 * building the text leaves them in place, so clearing them is up to the caller.
 */
#include "web/src/page_state.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/engine.h"
#include "engine/kvstore.h"
#include "shell/app.h"
#include "shell/settings.h"

namespace wl {

namespace {

// Escapes what JSON forbids inside a string. Bytes from 0x80 up pass through unchanged, so UTF-8
// text stays whole.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// Ten significant digits: plenty to find things on a screen; not meant to read back exactly.
std::string number(double v) {
  // JSON has no way to write NaN or infinity.
  if (!std::isfinite(v)) return "null";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// What is neither a bool nor a double must be a string, as std::get throws on any other
// alternative.
std::string value(const StoreValue& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (const double* d = std::get_if<double>(&v)) return number(*d);
  return quoted(std::get<std::string>(v));
}

// Depth first, each group ahead of its children, so the flat list keeps the tree's order. The kind
// check is what permits the cast to Group.
void flatten(const DisplayObject* o, std::vector<const DisplayObject*>& out) {
  out.push_back(o);
  if (o->kind() != ObjectKind::Group) return;
  const auto* g = static_cast<const Group*>(o);
  for (std::size_t i = 0; i < g->numChildren(); ++i) flatten(g->child(i), out);
}

// The image, text and label keys are left out when they do not apply, so a reader must allow for
// their absence; the other keys are written for each object.
void object(std::ostringstream& s, const DisplayObject* o) {
  s << "{\"kind\":" << quoted(kindName(o->kind()));
  if (o->kind() == ObjectKind::Image || o->kind() == ObjectKind::Particle)
    s << ",\"image\":" << quoted(static_cast<const Image*>(o)->file());
  if (o->kind() == ObjectKind::Text) s << ",\"text\":" << quoted(static_cast<const Text*>(o)->text());
  if (!o->label.empty()) s << ",\"label\":" << quoted(o->label);
  std::vector<std::string> path;
  // Climbs from the parent and inserts at the front, so the outermost label comes first. The
  // topmost group, which has no parent, is left out: an object in "row" in "menu" under the root
  // gets ["menu","row"]. A group without a label still takes its place, as "".
  for (const Group* p = o->parent(); p && p->parent(); p = p->parent()) path.insert(path.begin(), p->label);
  s << ",\"path\":[";
  for (std::size_t i = 0; i < path.size(); ++i) s << (i ? "," : "") << quoted(path[i]);
  s << "],\"x\":" << number(o->x) << ",\"y\":" << number(o->y) << ",\"alpha\":" << number(o->alpha)
    << ",\"visible\":" << (o->visible ? "true" : "false");
  const Bounds b = o->contentBounds();
  if (b.empty)
    s << ",\"bounds\":null";
  else
    s << ",\"bounds\":[" << number(b.xMin) << "," << number(b.yMin) << "," << number(b.xMax) << "," << number(b.yMax)
      << "]";
  s << ",\"touch\":" << (o->hasTouchListener() ? "true" : "false") << "}";
}

}  // namespace

void RecentEvents::collect(Engine& engine) {
  // Makes room before adding: with 200 items held, the first is erased and the new one becomes the
  // 200th.
  auto keep = [](std::vector<std::string>& v, std::string item) {
    if (v.size() >= kLimit) v.erase(v.begin());
    v.push_back(std::move(item));
  };
  for (SoundEvent& ev : engine.takeSoundEvents())
    if (ev.kind == SoundEvent::Play) keep(sounds, std::move(ev.name));
  // Requests of other kinds are dropped here and never reach the page state.
  for (OpenRequest& r : engine.takeOpenRequests())
    if (r.kind == OpenRequest::Url) keep(opened, std::move(r.target));
}

std::string pageStateJson(App& app, const RecentEvents& recent, const std::string& renderer) {
  Engine& e = app.engine();
  Stagewright& sw = app.stagewright();
  std::ostringstream s;
  s << "{\"t\":" << number(e.now()) << ",\"frame\":" << e.frameCount() << ",\"scene\":" << quoted(sw.getCurrScene())
    << ",\"busy\":" << (sw.busy() ? "true" : "false") << ",\"incoming\":" << quoted(sw.getNextScene())
    << ",\"language\":" << quoted(app.language()) << ",\"suspended\":" << (e.suspended() ? "true" : "false")
    << ",\"exited\":" << (e.exitRequested() ? "true" : "false") << ",\"renderer\":" << quoted(renderer);
  s << ",\"muted\":" << (e.soundMuted() ? "true" : "false");

  const ContentArea& a = e.contentArea();
  s << R"(,"area":{"screenWidth":)" << number(a.screenWidth) << ",\"screenHeight\":" << number(a.screenHeight)
    << ",\"scale\":" << number(a.scale) << ",\"offsetX\":" << number(a.offsetX) << ",\"offsetY\":" << number(a.offsetY)
    << "}";

  s << ",\"objects\":[";
  std::vector<const DisplayObject*> all;
  Group& stage = e.stage();
  // Starts from the stage's children, so the stage itself is not among the objects.
  for (std::size_t i = 0; i < stage.numChildren(); ++i) flatten(stage.child(i), all);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i) s << ",";
    object(s, all[i]);
  }
  s << "]";

  // Writes its own leading comma, so it can only follow an earlier member. The name goes out
  // unescaped and must be plain text.
  auto list = [&s](const char* name, const std::vector<std::string>& items) {
    s << ",\"" << name << "\":[";
    for (std::size_t i = 0; i < items.size(); ++i) s << (i ? "," : "") << quoted(items[i]);
    s << "]";
  };
  list("sounds", recent.sounds);
  list("opened", recent.opened);
  std::vector<std::string> alerts;
  for (const Alert& al : e.alerts()) alerts.push_back(al.title);
  list("alerts", alerts);

  // Where the keyboard focus is (null without keyboard play), as the replay's dump has it, and
  // the box its ring goes round, so that a test can look at the ring.
  s << ",\"focus\":";
  if (const std::optional<FocusTarget> f = e.keyboardFocus()) {
    s << "{\"label\":" << quoted(f->label) << ",\"image\":" << (f->image.empty() ? "null" : quoted(f->image))
      << ",\"x\":" << number(f->centre.x) << ",\"y\":" << number(f->centre.y);
    if (f->ring.empty)
      s << ",\"ring\":null";
    else
      s << ",\"ring\":[" << number(f->ring.xMin) << "," << number(f->ring.yMin) << "," << number(f->ring.xMax) << ","
        << number(f->ring.yMax) << "]";
    s << "}";
  } else {
    s << "null";
  }

  s << ",\"settings\":{";
  bool first = true;
  // The settings are read from the store's file on each call, not from the running app, so a
  // change not yet written there does not show.
  const std::string db = app.documentsDir() + "/" + KeyValueStore::fileName(kSettingsStoreName);
  // This loop has no index to tell the first pair by, so a flag decides where the commas go.
  for (const auto& [k, v] : KeyValueStore::readFile(db)) {
    s << (first ? "" : ",") << quoted(k) << ":" << value(v);
    first = false;
  }
  // Closes the settings and then the whole object.
  s << "}}";
  return s.str();
}

}  // namespace wl
