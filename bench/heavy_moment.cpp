/*
 * Drives a replay session to the busiest frame of a puzzle and collects what is drawn there. The
 * steps depend on each other: place the pieces until the bubbles are out, pop some of them, tap
 * back to the title, then stop halfway through the crossfade. The helpers can be called singly, in
 * that order, by a caller that times the frames itself.
 */
#include "bench/heavy_moment.h"

#include <string>

#include "puzzles/registry.h"

namespace wl::bench {

namespace {

constexpr const char* kScene = "puzzle2";
constexpr int kBubbles = 20;

// The centre of every visible bubble well inside the picture, in content units.
std::vector<Point> visibleBubbles(const ReplaySession& s) {
  std::vector<Point> out;
  for (const DisplayObject* o : s.objects()) {
    if (o->label != "bubble" || !o->visible) continue;
    const Bounds b = o->contentBounds();
    const Point c{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    if (c.y > 40 && c.y < 260 && c.x > 110 && c.x < 420) out.push_back(c);
  }
  return out;
}

// Unlike the list of targets above, this counts hidden bubbles and those near the edges too.
int bubbleCount(const ReplaySession& s) {
  int n = 0;
  for (const DisplayObject* o : s.objects()) n += o->label == "bubble";
  return n;
}

// An object counts as inside itself, and a null object is inside nothing.
bool inside(const DisplayObject* o, const DisplayObject* layer) {
  for (; o; o = o->parent())
    if (o == layer) return true;
  return false;
}

}  // namespace

std::unique_ptr<ReplaySession> newSession(double screenWidth, double screenHeight) {
  SessionOptions o;
  o.scene = kScene;
  o.screenWidth = screenWidth;
  o.screenHeight = screenHeight;
  return std::make_unique<ReplaySession>(o);
}

bool reachFinale(ReplaySession& s) {
  const PuzzleDefinition* def = findPuzzle(kScene);
  if (!def) return false;
  // Start-up hands over at 4500 ms and its crossfade ends 1000 ms later.
  s.ms(5600);
  for (const PieceSpec& p : def->pieces) {
    Image* piece = s.findImage(p.image);
    if (!piece) return false;
    s.press(piece->x, piece->y);
    s.move(p.windowCentre.x, p.windowCentre.y);
    s.release(p.windowCentre.x, p.windowCentre.y);
  }
  // Waits at most 600 frames for the bubbles; the count must then match exactly, so a shortfall
  // returns false.
  for (int k = 0; k < 600 && bubbleCount(s) < kBubbles; ++k) s.frames(1);
  return bubbleCount(s) == kBubbles;
}

// The callback has to advance the session itself. It runs count times kFramesPerPop times even
// when no bubble is within reach, so the number of frames stays fixed.
void popBubbles(ReplaySession& s, int count, const std::function<void()>& frame) {
  for (int popped = 0; popped < count; ++popped) {
    // Bubble positions are read afresh for each pop, because the frames in between may have
    // changed them.
    const std::vector<Point> bubbles = visibleBubbles(s);
    if (!bubbles.empty()) {
      s.press(bubbles.front().x, bubbles.front().y);
      s.release(bubbles.front().x, bubbles.front().y);
    }
    for (int k = 0; k < kFramesPerPop; ++k) frame();
  }
}

bool leaveToTitle(ReplaySession& s) {
  Stagewright& sw = s.app().stagewright();
  // A bubble over the back button takes the tap; a later one finds the button.
  for (int tries = 0; tries < 60 && !sw.busy(); ++tries) {
    s.press(438, 290);
    s.release(438, 290);
    for (int k = 0; k < 15 && !sw.busy(); ++k) s.frames(1);
  }
  // Some change being under way is not enough; it must be the one to the title.
  return sw.busy() && sw.getNextScene() == "title";
}

std::vector<DrawItem> heaviestFrame(ReplaySession& s) {
  if (!reachFinale(s)) return {};
  popBubbles(s, kPops, [&s] { s.frames(1); });
  std::vector<DrawItem> finale = collectDrawList(s.engine().stage());
  if (!leaveToTitle(s)) return {};
  for (int k = 0; k < kCrossfadeFrames / 2; ++k) s.frames(1);
  Stagewright& sw = s.app().stagewright();
  // The saved finale stands in for the outgoing layer, so that layer's present alpha is applied to
  // each item: at 0.5, an item of alpha 0.8 is drawn at 0.4.
  const double fading = sw.currentLayer()->alpha;
  std::vector<DrawItem> out;
  for (DrawItem d : finale) {
    // The finale's objects are gone by now; only what was drawn is kept.
    d.source = nullptr;
    d.color.a *= fading;
    out.push_back(std::move(d));
  }
  // Items in the outgoing layer are left out, as the saved finale already covers them. The rest go
  // on top and keep their source pointers, so use the list before the session moves on.
  for (const DrawItem& d : collectDrawList(s.engine().stage()))
    if (!inside(d.source, sw.currentLayer())) out.push_back(d);
  return out;
}

}  // namespace wl::bench
