/*
 * Inspects a running session without driving it, and turns what it finds into broken rules, counts
 * or a comparable text. Nearly all of it rests on walk(), which visits an object and then
 * everything below it. Some checks cover the whole stage, while the piece and label searches look
 * only inside the current scene and find nothing when there is none.
 */
#include "tools/stress/invariants.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "puzzles/registry.h"
#include "scenes/puzzle/celebration.h"
#include "scenes/title/title_layout.h"
#include "shell/scene_module.h"

namespace wl::stress {

namespace {

// Parent first, then children by index; a visitor cannot stop the walk early.
void walk(const DisplayObject* o, const std::function<void(const DisplayObject*)>& visit) {
  visit(o);
  if (o->kind() != ObjectKind::Group) return;
  const auto* g = static_cast<const Group*>(o);
  for (std::size_t i = 0; i < g->numChildren(); ++i) walk(g->child(i), visit);
}

std::size_t sceneGroupsIn(const DisplayObject* root) {
  std::size_t n = 0;
  walk(root, [&n](const DisplayObject* o) {
    // Counts at any depth, the root included.
    if (dynamic_cast<const SceneGroup*>(o)) ++n;
  });
  return n;
}

}  // namespace

const std::vector<std::string>& sceneNames() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"title", "credits2"};
    for (const PuzzleDefinition* d : allPuzzles()) n.push_back(d->sceneName);
    return n;
  }();
  return names;
}

bool opensFromTitle(const std::string& name) {
  if (name == "credits2") return true;
  // Counts from 1 and compares whole names, so "puzzle0" and "puzzle01" are both refused.
  for (std::size_t k = 1; k <= title::kThumbnailCount; ++k)
    if (name == "puzzle" + std::to_string(k)) return true;
  return false;
}

bool knownScene(const std::string& name) {
  const auto& n = sceneNames();
  // "main" is accepted here but is not in sceneNames(), so a loop over that list does not meet it.
  return name == "main" || std::find(n.begin(), n.end(), name) != n.end();
}

std::vector<std::string> checkState(ReplaySession& session) {
  std::vector<std::string> broken;
  Engine& e = session.engine();
  Stagewright& sw = session.app().stagewright();
  const std::string current = sw.getCurrScene();
  if (!knownScene(current)) broken.push_back("unknown current scene '" + current + "'");

  const std::size_t scenes = sceneGroupsIn(&e.stage());
  // Two are allowed because the current and incoming layers may both hold a scene during a change;
  // the stricter rule below applies once the manager is idle.
  if (scenes > 2) broken.push_back(std::to_string(scenes) + " scenes on the stage at once");
  if (!sw.busy() && current != "main") {
    const Group* layer = sw.currentLayer();
    const bool one = layer && layer->numChildren() == 1 && dynamic_cast<const SceneGroup*>(layer->child(0));
    // The count covers the whole stage, so a stray scene elsewhere breaks the rule even when the
    // current layer holds exactly one.
    if (!one || scenes != 1) broken.push_back("not exactly one current scene while the manager is idle");
    if (sw.incomingLayer() && sw.incomingLayer()->numChildren() != 0)
      broken.push_back("an incoming scene left behind while the manager is idle");
  }

  std::size_t bubbles = 0;
  walk(&e.stage(), [&bubbles](const DisplayObject* o) {
    // Only plain images count; a particle showing the same picture does not.
    if (o->kind() == ObjectKind::Image && static_cast<const Image*>(o)->file() == "bubble.png") ++bubbles;
  });
  if (bubbles > static_cast<std::size_t>(Celebration::kMaxBubbles))
    broken.push_back(std::to_string(bubbles) + " bubbles");

  // isRemoved() is asked first, so the stage is searched only for an object not already marked as
  // removed.
  if (const DisplayObject* f = e.focus(); f && (f->isRemoved() || !e.stage().contains(f)))
    broken.push_back("the touch focus is on an object that left the stage");

  for (const Alert& a : e.alerts())
    if (a.title.find("ERROR") != std::string::npos) broken.push_back("error dialog: " + a.message);
  return broken;
}

std::string Bookkeeping::describe() const {
  // Room for the worst case: seven 64-bit counts of up to 20 digits make 140, the words and spaces
  // 51, and the final zero 1, which is 192 of 200.
  char buf[200];
  std::snprintf(buf, sizeof buf, "frame %zu touch %zu timers %zu fades %zu keys %zu objects %zu sounds %zu",
                frameListeners, touchListeners, timers, fades, keys, objects, sounds);
  return buf;
}

Bookkeeping bookkeeping(ReplaySession& session) {
  Engine& e = session.engine();
  Bookkeeping b;
  b.frameListeners = e.frameListenerCount();
  b.touchListeners = e.touchListenerCount();
  b.timers = e.timerCount();
  b.fades = e.fadeCount();
  b.keys = e.keyListenerCount();
  // The stage counts itself, so this is at least 1.
  walk(&e.stage(), [&b](const DisplayObject*) { ++b.objects; });
  b.sounds = e.loadedSounds().size();
  return b;
}

std::string treeSignature(ReplaySession& session) {
  std::string sig;
  char buf[256];
  walk(&session.engine().stage(), [&](const DisplayObject* o) {
    // Seventeen significant digits tell any two different doubles apart, so even the smallest
    // shift changes the text.
    std::snprintf(buf, sizeof buf, "%d %.17g %.17g %.17g %.17g %.17g %.17g %d %d|", static_cast<int>(o->kind()), o->x,
                  o->y, o->alpha, o->xScale, o->yScale, o->rotation, o->visible ? 1 : 0, o->hasTouchListener() ? 1 : 0);
    sig += buf;
  });
  // The focus goes in as an address, so signatures compare only within one running session.
  std::snprintf(buf, sizeof buf, "focus %p", static_cast<const void*>(session.engine().focus()));
  return sig + buf;
}

std::vector<const Image*> pieceImages(ReplaySession& session) {
  std::vector<const Image*> out;
  const PuzzleDefinition* def = findPuzzle(session.currentScene());
  const DisplayObject* scene = session.app().stagewright().currentGroup();
  if (!def || !scene) return out;
  walk(scene, [&](const DisplayObject* o) {
    if (o->kind() != ObjectKind::Image) return;
    for (const PieceSpec& p : def->pieces)
      if (o->label == p.image) out.push_back(static_cast<const Image*>(o));
  });
  return out;
}

DisplayObject* findLabelled(ReplaySession& session, const std::string& label) {
  DisplayObject* found = nullptr;
  const DisplayObject* scene = session.app().stagewright().currentGroup();
  if (!scene) return nullptr;
  walk(scene, [&](const DisplayObject* o) {
    // The test on found keeps the first match, since the walk goes on to the end regardless.
    if (!found && o->label == label) found = const_cast<DisplayObject*>(o);
  });
  return found;
}

}  // namespace wl::stress
