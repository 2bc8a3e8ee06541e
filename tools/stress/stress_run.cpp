/*
 * Plays the game at random from a seed, mixing stray touches with purposeful gestures so that
 * scenes are reached and puzzles get solved. run() launches a session and calls act() until the
 * events are used up; act() picks one behaviour from the scene, the open dialogs and the finger.
 * The behaviours end in touch(), frame(), the keys or answer(), whose checks also update the
 * shared counters such as stayEvents_ and eventsLeft_. A launch can happen inside any of them, so
 * gestures look at pressing_ again before they go on.
 */
#include "tools/stress/stress_run.h"

#include <algorithm>
#include <exception>

#include "puzzles/registry.h"
#include "scenes/title/hold_gate.h"
#include "scenes/title/title_layout.h"

namespace wl::stress {

namespace {

constexpr const char* kStorefronts[] = {"google", "apple", "amazon", "nook", "samsung", "windows", "other"};
constexpr const char* kLocales[] = {"en_US",      "fr_FR", "de_DE", "ar_EG", "ja_JP", "ko_KR", "zh_CN",
                                    "zh-Hant_TW", "ru_RU", "pt-BR", "es_ES", "",      "xx_YY", "en_UA_#u-fw-mon"};
constexpr const char* kIosVersions[] = {"", "9.3", "10.3", "17.0"};

bool isPuzzle(const std::string& scene) { return scene.rfind("puzzle", 0) == 0; }

}  // namespace

// The choices here come from the seed, directly or through rng_, so a seed repeats its run. An
// added or reordered draw shifts the ones after it and changes what existing seeds do.
StressRun::StressRun(std::uint64_t seed, StressFigures& figures, const std::map<std::string, std::uint64_t>& tally)
    : seed_(seed), figures_(figures), tally_(tally), rng_(seed * 0x9E3779B97F4A7C15ULL + 17) {
  // Taken by remainder and not drawn, so seven seeds in a row cover all seven storefronts.
  options_.storefront = kStorefronts[seed % std::size(kStorefronts)];
  options_.locale = kLocales[static_cast<std::size_t>(between(0, static_cast<int>(std::size(kLocales)) - 1))];
  const int platform = between(0, 19);
  // Of the twenty values, 0 to 9 give desktop, 10 to 16 android and 17 to 19 ios.
  options_.platform = platform < 10 ? "desktop" : platform < 17 ? "android" : "ios";
  if (options_.platform == "ios") options_.platformVersion = kIosVersions[between(0, 3)];
  // Spreads the starting clocks: seed 3 adds 23757 seconds. Seeds 100000 apart share the same
  // clock.
  options_.clockSeconds = 1700000000.0 + static_cast<double>(seed % 100000) * 7919.0;
  figures_.seeds += 1;
}

// With sameFolder the existing session is relaunched; otherwise a new one is built from the same
// options. Either way, what was tracked about the previous launch is forgotten below.
void StressRun::launch(bool sameFolder) {
  if (sameFolder && session_)
    session_->relaunch();
  else
    session_ = std::make_unique<ReplaySession>(options_);
  figures_.launches += 1;
  if (trace_)
    *trace_ << "# launch" << (sameFolder ? " (same folder)" : "") << ": --storefront " << options_.storefront
            << " --locale '" << options_.locale << "' --platform " << options_.platform << " --platform-version '"
            << options_.platformVersion << "' --clock " << static_cast<long long>(options_.clockSeconds) << '\n';
  finger_.lifted();
  pressing_ = false;
  exited_ = false;
  // With no last scene, the first scene name that afterStep() sees counts as a visit and sets a
  // fresh length of stay.
  lastScene_.clear();
  lastSceneGroup_ = nullptr;
  titleCheckPending_ = false;
  // A baseline is valid for one launch only; the first settled title of the new one sets it again.
  titleBaseline_.reset();
  backKeyFramesLeft_ = -1;
  stayEvents_ = between(0, 300);
}

// eventsLeft_ goes down in afterStep() and only for steps other than frames, so waiting costs
// nothing. A gesture begun near the end is still played out, and the run may exceed the number
// asked for.
void StressRun::run(std::uint64_t events) {
  eventsLeft_ = events;
  launch(false);
  while (eventsLeft_ > 0) act();
  session_.reset();
}

void StressRun::relaunchIfNeeded() {
  if (session_->engine().exitRequested()) launch(chance(0.7));
}

// ---------------------------------------------------------------- behaviour

void StressRun::act() {
  // Has to come before the reference below is taken, because a launch may replace the session
  // object.
  relaunchIfNeeded();
  ReplaySession& s = *session_;
  const std::string scene = s.currentScene();
  const bool busy = s.app().stagewright().busy();
  const bool dialog = !s.engine().alerts().empty();
  // Comes ahead of the other behaviours, so that no random event starts something new on the title
  // before it is measured.
  if (titleCheckPending_ && scene == "title" && !busy) {
    settleOnTitle();
    return;
  }
  // In the other cases a dialog stays open and the run falls through to randomEvent(), which is
  // how touches get tried underneath it.
  if (dialog && chance(0.3)) {
    const Alert& a = s.engine().alerts().back();
    // Runs from 0, which closes the dialog, up to the last button: two buttons give 0, 1 or 2.
    int button = between(0, static_cast<int>(a.buttons.size()));
    // Leaving the app ends the launch; a child says yes now and then, not every time.
    if (a.title == "Exit App" && button == 2 && !chance(0.05)) button = 1;
    answer(button);
    return;
  }
  if (stayEvents_ <= 0 && !pressing_ && !busy && !dialog) {
    navigate();
    return;
  }
  if (isPuzzle(scene) && !busy && !pressing_ && !dialog && chance(0.08)) {
    playPuzzle();
    return;
  }
  randomEvent();
}

// Walks the stage for shown objects that listen for touches and picks a point inside one of them.
// When there is none it returns false and leaves x and y alone, so callers set a usable point
// first.
bool StressRun::randomTarget(double& x, double& y) {
  std::vector<const DisplayObject*> live;
  std::function<void(const DisplayObject*)> walk = [&](const DisplayObject* o) {
    // The ways out are pressed now and then, not as often as everything else, so that a visit
    // lasts and the run, not chance, picks where it goes next.
    const bool wayOut = (o->label == "back button" || o->label.rfind("thumb", 0) == 0) && !chance(0.1);
    if (o->hasTouchListener() && o->isShownOnScreen() && !o->contentBounds().empty && !wayOut) live.push_back(o);
    if (o->kind() != ObjectKind::Group) return;
    const auto* g = static_cast<const Group*>(o);
    for (std::size_t i = 0; i < g->numChildren(); ++i) walk(g->child(i));
  };
  walk(&session_->engine().stage());
  if (live.empty()) return false;
  const Bounds b = live[static_cast<std::size_t>(between(0, static_cast<int>(live.size()) - 1))]->contentBounds();
  // Cuts the object's bounds to the range that random touches use: one reaching from -200 to 50 is
  // touched between -110 and 50.
  x = uniform(std::max(b.xMin, -110.0), std::min(b.xMax, 590.0));
  y = uniform(std::max(b.yMin, -25.0), std::min(b.yMax, 345.0));
  return true;
}

void StressRun::randomEvent() {
  const double r = uniform(0, 1);
  // With a finger down, 55 percent of the draws move it, 20 release it and 5 cancel it. Back key
  // and background trips take 2 percent together, and the rest let frames pass.
  if (pressing_) {
    if (r < 0.55) {
      double x = fingerX_ + uniform(-15, 15), y = fingerY_ + uniform(-15, 15);
      if (chance(0.1)) randomTarget(x, y);
      touch(What::Move, x, y);
    } else if (r < 0.75) {
      touch(What::Release, fingerX_, fingerY_);
    } else if (r < 0.80) {
      touch(What::Cancel, fingerX_, fingerY_);
    } else if (r < 0.805) {
      keyBack(true, true);
    } else if (r < 0.82) {
      backgroundTrip();
    } else {
      frames(between(1, 20));
    }
  } else {
    // This point serves when no target is wanted or found. Moves, releases and cancels are also
    // sent here although no finger is down, so the game meets touches without a beginning.
    double x = uniform(-110, 590), y = uniform(-25, 345);
    if (r < 0.45) {
      if (chance(0.65)) randomTarget(x, y);
      touch(What::Press, x, y);
    } else if (r < 0.53) {
      touch(What::Move, x, y);
    } else if (r < 0.57) {
      touch(What::Release, x, y);
    } else if (r < 0.59) {
      touch(What::Cancel, x, y);
    } else if (r < 0.6) {
      // The back key leaves a scene, so it comes rarely enough for a visit to last.
      const double k = uniform(0, 1);
      // Below 0.9 only the key down is sent, from 0.9 to 0.95 only the key up, and above that
      // both.
      keyBack(k < 0.9 || k >= 0.95, k >= 0.9);
    } else if (r < 0.62) {
      otherKey();
    } else if (r < 0.65) {
      answer(between(0, 3));  // with no dialog open this answers nothing
    } else if (r < 0.67) {
      backgroundTrip();
    } else {
      frames(between(5, 60));
    }
  }
  frames(between(0, 2));
}

// Carries one loose piece towards its window per call, so a puzzle is solved over several calls
// with other events in between.
void StressRun::playPuzzle() {
  ReplaySession& s = *session_;
  const PuzzleDefinition* def = findPuzzle(s.currentScene());
  if (!def) return;
  std::vector<const Image*> free;
  for (const Image* img : pieceImages(s))
    if (img->hasTouchListener()) free.push_back(img);
  if (free.empty()) return;
  const Image* piece = free[static_cast<std::size_t>(between(0, static_cast<int>(free.size()) - 1))];
  Point goal{};
  for (const PieceSpec& p : def->pieces)
    if (p.image == piece->label) goal = p.windowCentre;
  // Seven drops in ten land within 30 units of the goal on each axis; the others may be up to 110
  // away, so that misses are tried too.
  const double miss = chance(0.7) ? 0 : 80;
  goal.x += uniform(-30 - miss, 30 + miss);
  goal.y += uniform(-30 - miss, 30 + miss);
  const Bounds b = piece->contentBounds();
  const double x0 = (b.xMin + b.xMax) / 2, y0 = (b.yMin + b.yMax) / 2;
  touch(What::Press, x0, y0);
  const int steps = between(3, 12);
  // Moves in equal parts, so four steps reach a quarter, a half, three quarters and the goal. It
  // stops if the finger was lost on the way.
  for (int i = 1; i <= steps && pressing_; ++i) {
    const double f = static_cast<double>(i) / steps;
    touch(What::Move, x0 + (goal.x - x0) * f, y0 + (goal.y - y0) * f);
    frames(between(0, 1));
  }
  if (!pressing_) return;
  touch(What::Release, fingerX_, fingerY_);
  frames(between(0, 2));
  bool left = false;
  for (const Image* img : pieceImages(s)) left = left || img->hasTouchListener();
  // Counted by the call that places the last piece. A later call on the same finished puzzle
  // returns earlier, because no piece is free.
  if (!left) figures_.puzzlesCompleted += 1;
}

// Compares events spent in a scene, not visits, adding the given tally to this run's own. With
// counts of 500, 300 and 300 the second scene is chosen, and the third replaces it half the time.
std::string StressRun::leastVisited() {
  std::string best;
  std::uint64_t fewest = ~0ULL;
  for (const std::string& n : sceneNames()) {
    if (!opensFromTitle(n)) continue;
    if (n == "credits2" && options_.storefront == "other") continue;  // no parents button there
    const auto it = tally_.find(n);
    const auto own = ownTally_.find(n);
    const std::uint64_t count = (it == tally_.end() ? 0 : it->second) + (own == ownTally_.end() ? 0 : own->second);
    if (count < fewest || (count == fewest && chance(0.5))) {
      fewest = count;
      best = n;
    }
  }
  return best;
}

void StressRun::navigate() {
  const std::string scene = session_->currentScene();
  if (scene == "title") {
    // One time in five the target is drawn evenly from the list instead, so the choice does not
    // rest on the tally alone.
    const std::string target = chance(0.8) ? leastVisited() : sceneNames()[static_cast<std::size_t>(between(1, 1 + static_cast<int>(title::kThumbnailCount)))];
    stayEvents_ = 20;  // try again soon if the way there was missed
    if (target == "credits2") {
      // Ranges from ten frames short of the hold to thirty past it, so that gates are tried with
      // broken holds as well as completed ones.
      holdOn("parentsButton", between(title::kHoldFrames - 10, title::kHoldFrames + 30));
    } else if (isPuzzle(target)) {
      tapThumbnail(static_cast<std::size_t>(std::stoi(target.substr(6))));
    }
  } else if (scene != "main") {
    goBack();
    stayEvents_ = 20;
  } else {
    frames(10);
  }
}

// Taps the thumbnail if its centre is between 40 and 440. Otherwise it only drags the strip, and a
// later navigate() has to make the tap.
void StressRun::tapThumbnail(std::size_t k) {
  DisplayObject* thumb = findLabelled(*session_, "thumb" + std::to_string(k));
  if (!thumb) return;
  const Bounds b = thumb->contentBounds();
  const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
  if (cx > 40 && cx < 440) {
    touch(What::Press, cx, cy);
    frames(between(0, 3));
    if (pressing_) touch(What::Release, cx + uniform(-5, 5), cy);
    frames(between(1, 5));
    return;
  }
  // Off screen: drag the strip its way by one of the thumbnails in view.
  for (std::size_t j = 1; j <= title::kThumbnailCount && !pressing_; ++j) {
    DisplayObject* other = findLabelled(*session_, "thumb" + std::to_string(j));
    if (!other) continue;
    const Bounds ob = other->contentBounds();
    const double ox = (ob.xMin + ob.xMax) / 2;
    if (ox < 60 || ox > 420) continue;
    // The strip follows the finger, so a thumbnail off to the right needs a pull to the left.
    // Fourteen moves of 25 make 350 units.
    const double dir = cx > 440 ? -1 : 1;
    touch(What::Press, ox, cy);
    for (int i = 1; i <= 14 && pressing_; ++i) {
      touch(What::Move, ox + dir * 25 * i, cy + uniform(-3, 3));
      frames(1);
    }
    if (pressing_) touch(What::Release, fingerX_, fingerY_);
  }
  stayEvents_ = 0;  // straight on towards it
}

// Keeps the finger down for n frames, with a wobble of up to 3 units now and then. A missing or
// hidden object means no press at all, and a finger lost to a new launch ends the hold.
void StressRun::holdOn(const std::string& label, int n) {
  DisplayObject* o = findLabelled(*session_, label);
  if (!o || !o->isShownOnScreen()) return;
  const Bounds b = o->contentBounds();
  const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
  touch(What::Press, cx, cy);
  for (int i = 0; i < n && pressing_; ++i) {
    if (chance(0.05)) touch(What::Move, cx + uniform(-3, 3), cy + uniform(-3, 3));
    frame();
  }
  if (pressing_) touch(What::Release, fingerX_, fingerY_);
}

// Uses the key or the button on screen with equal chance. If the button is not found nothing
// happens, and navigate() tries again after its short stay.
void StressRun::goBack() {
  if (chance(0.5)) {
    keyBack(true, true);
    return;
  }
  DisplayObject* b = findLabelled(*session_, "back button");
  if (!b) return;
  const Bounds bb = b->contentBounds();
  const double cx = (bb.xMin + bb.xMax) / 2, cy = (bb.yMin + bb.yMax) / 2;
  touch(What::Press, cx, cy);
  frames(between(0, 2));
  if (pressing_) touch(What::Release, cx, cy);
}

// The title is back: once it has settled with no finger down, everything the other scene and
// the way back started must be gone, leaving what the title itself keeps.
void StressRun::settleOnTitle() {
  // Cleared before anything else, so each return is tried once, even if the check is given up
  // below.
  titleCheckPending_ = false;
  if (pressing_) touch(What::Cancel, fingerX_, fingerY_);
  // The group tells this showing of the title from another: if the run left and came back within
  // the sixty frames, the name would match but the group would not, and the check is dropped.
  const DisplayObject* scene = session_->app().stagewright().currentGroup();
  frames(60);
  if (session_->currentScene() != "title" || session_->app().stagewright().currentGroup() != scene) return;
  const Bookkeeping now = bookkeeping(*session_);
  if (!titleBaseline_) {
    titleBaseline_ = now;
    return;
  }
  // The return that set the baseline is not counted here, only those compared with it.
  figures_.titleReturnsChecked += 1;
  if (!(now == *titleBaseline_))
    fail("back on the title with " + now.describe() + " instead of " + titleBaseline_->describe());
}

}  // namespace wl::stress
