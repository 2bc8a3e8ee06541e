// A launch that goes straight to the parents screen, with the helpers the parents tests share.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/fake_scene.h"
#include "tools/replay/session.h"

namespace wl::testing {

// The start-up hands over at 4500 ms (the screen is built then) and the crossfade ends 1000 ms
// later; until then the scene manager's blocker takes every touch.
inline constexpr double kBuiltMs = 4500;
inline constexpr double kUsableMs = 5600;

// Requests written the way the tests expect them, so that a mismatch reads plainly.
inline std::string describe(const OpenRequest& r) {
  switch (r.kind) {
    case OpenRequest::Url:
      return "url " + r.target;
    case OpenRequest::StorePopup:
      return (r.mode == StorePopupMode::Rating ? "rating " : "page ") + r.target;
    case OpenRequest::ReviewPrompt:
      return "reviewPrompt";
  }
  return "?";
}
inline std::string url(const std::string& u) { return "url " + u; }
inline std::string storePage(const std::string& id) { return "page " + id; }
inline std::string storeRating(const std::string& id) { return "rating " + id; }

class ParentsVisit {
 public:
  // firstScene is what the start-up hands over to: the parents screen itself, or "title" (the
  // stand-in) for tests that bring the screen in later with enter().
  explicit ParentsVisit(const std::string& storefront = "google", const std::string& locale = "en_US",
                        const std::string& dataDir = "", const std::string& firstScene = "credits2",
                        PlayOptions play = {})
      : session_(options(storefront, locale, dataDir, firstScene, play)) {
    // The screen leads only to the title; a stand-in keeps these tests about the parents screen.
    useEmptyScene(session_.app(), "title");
  }

  // Runs the launch on until the screen is current and takes touches.
  ParentsVisit& arrive() {
    session_.ms(kUsableMs);
    session_.takeSounds();
    session_.takeOpened();
    return *this;
  }

  // Asks for the parents screen now, with the given scene-change effect ("" swaps 100 ms later
  // under a blocker that lasts only that long).
  void enter(const std::string& effect = "") {
    Stagewright& sw = session_.app().stagewright();
    ASSERT_FALSE(sw.busy()) << "a request now would be dropped";
    sw.changeScene("credits2", effect);
  }

  ReplaySession& session() { return session_; }
  Engine& engine() { return session_.engine(); }
  App& app() { return session_.app(); }

  Group* scene() const {
    for (DisplayObject* o : session_.objects())
      if (o->kind() == ObjectKind::Group && o->label == "credits2") return static_cast<Group*>(o);
    return nullptr;
  }
  DisplayObject* labelled(const std::string& label) const {
    if (Group* g = scene())
      for (std::size_t i = 0; i < g->numChildren(); ++i)
        if (g->child(i)->label == label) return g->child(i);
    return nullptr;
  }
  // Fails the test at once when the scene lacks the object.
  DisplayObject& at(const std::string& label) const {
    DisplayObject* o = labelled(label);
    if (!o) throw std::runtime_error("no object labelled " + label);
    return *o;
  }
  // Labels of the scene group's objects, bottom to top.
  std::vector<std::string> order() const {
    std::vector<std::string> out;
    if (Group* g = scene())
      for (std::size_t i = 0; i < g->numChildren(); ++i) out.push_back(g->child(i)->label);
    return out;
  }

  void press(double x, double y) { session_.press(x, y); }
  void move(double x, double y) { session_.move(x, y); }
  void release(double x, double y) { session_.release(x, y); }
  // A press and a release at the centre of the object.
  void tap(const std::string& label) {
    const DisplayObject& o = at(label);
    const double x = o.x, y = o.y;
    press(x, y);
    release(x, y);
  }

  // The names of the sounds played since the last call.
  std::vector<std::string> plays() {
    std::vector<std::string> out;
    for (const SoundEvent& e : session_.takeSounds())
      if (e.kind == SoundEvent::Play) out.push_back(e.name);
    return out;
  }
  std::vector<SoundEvent> sounds() { return session_.takeSounds(); }
  std::vector<std::string> opened() {
    std::vector<std::string> out;
    for (const OpenRequest& r : session_.takeOpened()) out.push_back(describe(r));
    return out;
  }

 private:
  static SessionOptions options(const std::string& storefront, const std::string& locale, const std::string& dataDir,
                                const std::string& firstScene, PlayOptions play) {
    SessionOptions o;
    o.play = play;
    o.storefront = storefront;
    o.locale = locale;
    o.dataDir = dataDir;
    o.scene = firstScene;
    return o;
  }
  ReplaySession session_;
};

}  // namespace wl::testing
