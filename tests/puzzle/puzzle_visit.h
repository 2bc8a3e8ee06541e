// A launch that goes straight into one puzzle, with the helpers the puzzle tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/registry.h"
#include "tests/support/fake_scene.h"
#include "tools/replay/session.h"

namespace wl::testing {

// The start-up hands over at 4500 ms and the crossfade ends 1000 ms later.
inline constexpr double kPlayableMs = 5600;

class PuzzleVisit {
 public:
  explicit PuzzleVisit(const std::string& scene, PlayOptions play = {})
      : session_(options(scene, play)), def_(*findPuzzle(scene)) {
    // The puzzle leads only to the title; a stand-in keeps these tests about the puzzle.
    useEmptyScene(session_.app(), "title");
    session_.ms(kPlayableMs);
    session_.takeSounds();
  }

  ReplaySession& session() { return session_; }
  Engine& engine() { return session_.engine(); }
  const PuzzleDefinition& def() const { return def_; }

  DisplayObject* labelled(const std::string& label) const {
    for (DisplayObject* o : session_.objects())
      if (o->label == label) return o;
    return nullptr;
  }
  Group* scene() const {
    for (DisplayObject* o : session_.objects())
      if (o->kind() == ObjectKind::Group && o->label == def_.sceneName) return static_cast<Group*>(o);
    return nullptr;
  }
  // Labels of the scene group's objects, bottom to top.
  std::vector<std::string> order() const {
    std::vector<std::string> out;
    if (Group* g = scene())
      for (std::size_t i = 0; i < g->numChildren(); ++i) out.push_back(g->child(i)->label);
    return out;
  }
  std::vector<DisplayObject*> labelledAll(const std::string& label) const {
    std::vector<DisplayObject*> out;
    for (DisplayObject* o : session_.objects())
      if (o->label == label) out.push_back(o);
    return out;
  }
  Image* piece(std::size_t slot) const { return session_.findImage(def_.pieces.at(slot - 1).image); }

  // Picks a piece up where it lies and lets go of it at (x, y).
  void drag(std::size_t slot, double x, double y) {
    Image* p = piece(slot);
    session_.press(p->x, p->y);
    session_.move(x, y);
    session_.release(x, y);
  }
  void snapAll() {
    for (std::size_t k = 1; k <= def_.pieces.size(); ++k)
      drag(k, def_.pieces[k - 1].windowCentre.x, def_.pieces[k - 1].windowCentre.y);
  }
  // The names of the sounds played since the last call.
  std::vector<std::string> plays() {
    std::vector<std::string> out;
    for (const SoundEvent& e : session_.takeSounds())
      if (e.kind == SoundEvent::Play) out.push_back(e.name);
    return out;
  }
  std::size_t particles(const std::string& look) const { return labelledAll(look).size(); }

 private:
  static SessionOptions options(const std::string& scene, PlayOptions play) {
    SessionOptions o;
    o.play = play;
    o.scene = scene;
    return o;
  }
  ReplaySession session_;
  const PuzzleDefinition& def_;
};

}  // namespace wl::testing
