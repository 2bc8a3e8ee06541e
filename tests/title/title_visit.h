// A launch that runs until the title is live, with stand-ins for the scenes the title leads to,
// and the helpers the title tests share.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/sound_log.h"

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "scenes/title/title_layout.h"
#include "shell/settings.h"
#include "tests/support/fake_scene.h"
#include "tools/replay/session.h"

namespace wl::testing {

// The start-up asks for the title at 4500 ms, which builds it at once; its controls arm 350 ms
// later and its entry crossfade ends 1000 ms after the request.
inline constexpr double kTitleBuiltMs = 4500;
inline constexpr double kTitleArmedMs = 4850;
inline constexpr double kTitleLiveMs = 5600;

// Places where a press reaches one control (or, in the open sea, only the background).
inline constexpr Point kOpenSea{460, 40};
inline constexpr Point kParentsButton{420, 270};
inline constexpr Point kPanelPicture{248, 264};
inline constexpr Point kCancelButton{63, 232};

// What takes touches once the title's controls are armed.
inline std::set<std::string> armedControls() {
  std::set<std::string> out{"background", "parentsButton", "panelPicture", "cancelButton"};
  for (std::size_t k = 1; k <= title::kThumbnailCount; ++k) out.insert(title::thumbnailLabel(k));
  return out;
}

inline SessionOptions storefront(const char* name, const char* locale = "en_US") {
  SessionOptions o;
  o.storefront = name;
  o.locale = locale;
  return o;
}

class TitleVisit {
 public:
  explicit TitleVisit(SessionOptions options = storefront("google"), double untilMs = kTitleLiveMs)
      : session_(std::move(options)) {
    standIns();
    session_.ms(untilMs);
    session_.takeSounds();
    session_.takeOpened();
  }

  // The next launch on the same documents folder, run until its title is live.
  void relaunch(double untilMs = kTitleLiveMs) {
    session_.relaunch();
    standIns();
    session_.ms(untilMs);
    session_.takeSounds();
    session_.takeOpened();
  }

  ReplaySession& session() { return session_; }
  Engine& engine() { return session_.engine(); }
  Stagewright& stagewright() { return session_.app().stagewright(); }

  // The title built last (while one title fades out, the next one is above it).
  [[nodiscard]] Group* scene() const {
    Group* found = nullptr;
    for (DisplayObject* o : session_.objects())
      if (o->kind() == ObjectKind::Group && o->label == "title") found = static_cast<Group*>(o);
    return found;
  }
  [[nodiscard]] DisplayObject* labelled(const std::string& label) const {
    Group* g = scene();
    if (!g) return nullptr;
    for (DisplayObject* o : session_.objects())
      if (o->label == label && g->contains(o)) return o;
    return nullptr;
  }
  [[nodiscard]] DisplayObject& object(const std::string& label) const {
    DisplayObject* o = labelled(label);
    if (!o) throw std::runtime_error("no object labelled " + label);
    return *o;
  }
  [[nodiscard]] DisplayObject& thumb(std::size_t k) const { return object(title::thumbnailLabel(k)); }
  // x of thumbnail 1.
  [[nodiscard]] double strip() const { return thumb(1).x; }
  // Labels of the title group's objects, bottom to top.
  [[nodiscard]] std::vector<std::string> order() const {
    std::vector<std::string> out;
    if (Group* g = scene())
      for (std::size_t i = 0; i < g->numChildren(); ++i) out.push_back(g->child(i)->label);
    return out;
  }
  // Labels of the title group's objects that take touches now.
  [[nodiscard]] std::set<std::string> listening() const {
    std::set<std::string> out;
    if (Group* g = scene())
      for (std::size_t i = 0; i < g->numChildren(); ++i)
        if (g->child(i)->hasTouchListener()) out.insert(g->child(i)->label);
    return out;
  }

  // The store "settings" as a new launch would read it from disk.
  [[nodiscard]] std::map<std::string, StoreValue> stored() const {
    return KeyValueStore::readFile(session_.dataDir() + "/" + KeyValueStore::fileName(kSettingsStoreName));
  }
  [[nodiscard]] double storedNumber(const std::string& key) const {
    const auto all = stored();
    auto it = all.find(key);
    return it != all.end() && std::holds_alternative<double>(it->second) ? std::get<double>(it->second) : -12345;
  }
  [[nodiscard]] int storedBool(const std::string& key) const {
    const auto all = stored();
    auto it = all.find(key);
    return it != all.end() && std::holds_alternative<bool>(it->second) ? std::get<bool>(it->second) : -1;
  }

  // The sound events since the last call, as "play button.wav", "stopAll", "release button.wav".
  std::vector<std::string> sounds() { return testing::describeSounds(session_.takeSounds()); }
  // The requests to open something since the last call: "url …" or "page …" (Nook pop-up).
  std::vector<std::string> opened() {
    std::vector<std::string> out;
    for (const OpenRequest& r : session_.takeOpened())
      out.push_back((r.kind == OpenRequest::Url          ? "url "
                     : r.kind == OpenRequest::StorePopup ? "page "
                                                         : "review ") +
                    r.target);
    return out;
  }

  // The scene asked for, once the title has asked for one ("" while none was).
  [[nodiscard]] std::string requested() {
    Stagewright& sw = stagewright();
    return sw.busy() ? sw.getNextScene() : sw.getCurrScene() == "title" ? "" : sw.getCurrScene();
  }

  // Runs frames up to the last one before the time given, then (with andThatFrame) that one.
  void framesUntil(double ms, bool andThatFrame) {
    while (engine().nextFrameTime() < ms) session_.frames(1);
    if (andThatFrame) session_.frames(1);
  }

  void press(Point p) { session_.press(p.x, p.y); }
  void tap(Point p) {
    session_.press(p.x, p.y);
    session_.release(p.x, p.y);
  }

 private:
  void standIns() {
    // The title's own tests stop at the request: what a puzzle or the parents screen does is theirs.
    useEmptyScene(session_.app(), "credits2");
    for (std::size_t k = 1; k <= title::kThumbnailCount; ++k)
      useEmptyScene(session_.app(), "puzzle" + std::to_string(k));
  }

  ReplaySession session_;
};

}  // namespace wl::testing
