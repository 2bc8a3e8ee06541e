// The events of a stress run and the checks that follow every one of them.
#include <exception>

#include "engine/kvstore.h"
#include "shell/settings.h"
#include "tools/stress/stress_run.h"

namespace wl::stress {

namespace {

// A prefix test: searching backwards from position 0 can match only at the very start, so
// "puzzle3" passes and "a puzzle" does not.
bool isPuzzle(const std::string& scene) { return scene.rfind("puzzle", 0) == 0; }
// A leave, its wait and the crossfade home fit well inside this many frames.
constexpr int kBackKeyFramesAllowed = 120;

}  // namespace

// Wraps each event of the run. The scene, the incoming scene and the last dialog are noted before
// f runs, because f may change them and afterStep() judges the event by what was there when it
// began. f gets the same Step by reference, so what it writes, such as delivered, reaches those
// checks.
template <class F>
void StressRun::guarded(Step s, F&& f) {
  ReplaySession& session = *session_;
  s.sceneBefore = session.currentScene();
  s.incomingBefore = session.app().stagewright().getNextScene();
  if (const auto& alerts = session.engine().alerts(); !alerts.empty()) {
    s.alertTitle = alerts.back().title;
    s.alertButtons = alerts.back().buttons.size();
  }
  try {
    f(s);
    afterStep(s);
  } catch (const std::exception& ex) {
    figures_.crashes += 1;
    figures_.report("seed " + std::to_string(seed_) + " event " + std::to_string(eventNo_) + " in " + s.sceneBefore +
                    ": the game raised an error: " + ex.what());
    // The session that raised the error is not used again. launch() also clears pressing_, which
    // is how the gesture loops notice that their finger is gone.
    launch(false);
  }
}

// Records a broken rule and lets the run go on, so one event may add several. Seed and event
// number are in the text so that the place can be found again.
void StressRun::fail(const std::string& what) {
  figures_.invariantBreaks += 1;
  figures_.report("seed " + std::to_string(seed_) + " event " + std::to_string(eventNo_) + " in " +
                  session_->currentScene() + ": " + what);
}

// ---------------------------------------------------------------- events

void StressRun::frame() {
  Step s;
  s.what = What::Frame;
  guarded(s, [this](Step&) {
    session_->frames(1);
    if (trace_) *trace_ << "frames 1\n";
    // A frame spent suspended does not count towards a hold, so it is not passed on to finger_.
    if (!session_->engine().suspended()) finger_.frameRan();
  });
}

void StressRun::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

// Works in a fixed order: decide whether the game should receive the touch, note the state, send
// it, update the finger, then compare. Noting anything after the send would hide the very change
// being looked for.
void StressRun::touch(What what, double x, double y) {
  Step s;
  s.what = what;
  s.x = x;
  s.y = y;
  guarded(s, [this, what, x, y](Step& st) {
    ReplaySession& session = *session_;
    Engine& e = session.engine();
    // The rest of a touch a dialog or a trip away cut off reaches nobody either.
    st.delivered = e.alerts().empty() && !e.suspended() && (what == What::Press || !e.touchCutOff());
    const bool underDialog = !e.alerts().empty();
    // Under a dialog the tree must look the same before and after. Waiting sounds are cleared as
    // well, so that any found later came from this touch.
    const std::string before = underDialog ? treeSignature(session) : std::string();
    (void)e.takeSoundEvents();

    std::vector<const Image*> pieces;
    std::vector<Point> places;
    // Positions are needed only for a move that reaches a puzzle; otherwise both lists stay empty
    // and the count further down finds nothing.
    if (what == What::Move && st.delivered && isPuzzle(st.sceneBefore)) {
      pieces = pieceImages(session);
      for (const Image* p : pieces) places.push_back({p->x, p->y});
    }
    // Which gate of the title, if any, a press lands on.
    const DisplayObject* gate = nullptr;
    if (what == What::Press && st.delivered && st.sceneBefore == "title" && !session.app().stagewright().busy()) {
      for (const char* label : {"parentsButton", "panelPicture"}) {
        const DisplayObject* g = findLabelled(session, label);
        if (g && g->isShownOnScreen() && g->contentBounds().contains({x, y})) gate = g;
      }
    }

    if (trace_) {
      const char* cmd = what == What::Press     ? "press"
                        : what == What::Move    ? "move"
                        : what == What::Release ? "release"
                                                : "cancel";
      *trace_ << cmd << ' ' << x << ' ' << y << '\n';
    }
    switch (what) {
      case What::Press:
        session.press(x, y);
        break;
      case What::Move:
        session.move(x, y);
        break;
      case What::Release:
        session.release(x, y);
        break;
      default:
        session.cancel(x, y);
        break;
    }

    // A press starts the gesture, a move leaves it as it was, and a release or cancel ends it. A
    // stray move with no press before it therefore does not count as a finger down. This holds
    // even for touches the game did not receive.
    pressing_ = what == What::Press || what == What::Move ? (what == What::Press || pressing_) : false;
    fingerX_ = x;
    fingerY_ = y;
    if (st.delivered) {
      if (what == What::Press) finger_.pressed(gate);
      if (what == What::Move) finger_.moved(x, y);
      if (what == What::Release || what == What::Cancel) finger_.lifted();
    }
    if (underDialog) {
      if (treeSignature(session) != before || !e.takeSoundEvents().empty())
        fail("a touch reached the game while a dialog was up");
    }
    // One finger may carry one piece at most: one changed position is fine, two are a break.
    std::size_t moved = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i)
      if (pieces[i]->x != places[i].x || pieces[i]->y != places[i].y) ++moved;
    if (moved > 1) fail(std::to_string(moved) + " pieces followed one finger");
  });
}

// Down and up are separate guarded steps, in that order, each with its own look at the scene.
// Passing true and false sends only the press.
void StressRun::keyBack(bool down, bool up) {
  for (bool phase : {true, false}) {
    if ((phase && !down) || (!phase && !up)) continue;
    Step s;
    s.what = What::Key;
    guarded(s, [this, phase](Step& st) {
      Engine& e = session_->engine();
      st.delivered = e.alerts().empty() && !e.suspended();
      session_->key("back", phase);
      if (trace_) *trace_ << "key back " << (phase ? "down" : "up") << '\n';
      // The deadline starts on the key going down, and only if the game could act on it: no
      // dialog, not suspended, no scene change under way. A negative count means that none is
      // running, so a second press does not extend the first one's 120 frames.
      const bool awayFromTitle = isPuzzle(st.sceneBefore) || st.sceneBefore == "credits2";
      // An Apple build has no back key to answer (its devices have none).
      if (st.delivered && phase && awayFromTitle && !session_->app().globals().flags.appleapp &&
          !session_->app().stagewright().busy() && backKeyFramesLeft_ < 0)
        backKeyFramesLeft_ = kBackKeyFramesAllowed;
    });
  }
}

void StressRun::otherKey() {
  static const char* const kNames[] = {"space", "f11", "a", "return", "menu"};
  Step s;
  s.what = What::Key;
  const char* name = kNames[between(0, 4)];
  const bool down = chance(0.5);
  guarded(s, [this, name, down](Step&) {
    session_->key(name, down);
    if (trace_) *trace_ << "key " << name << (down ? " down" : " up") << '\n';
  });
}

// Buttons are numbered from 1, and 0 closes the dialog without choosing. The number is kept in the
// step because afterStep() accepts an exit only from button 2 of the exit dialog. Only an answer
// that alert() reports as taken is counted.
void StressRun::answer(int button) {
  Step s;
  s.what = What::Alert;
  s.button = button;
  guarded(s, [this, button](Step& st) {
    st.button = button;
    if (session_->alert(button)) figures_.dialogsAnswered += 1;
    if (trace_) *trace_ << "alert " << (button ? std::to_string(button) : std::string("close")) << '\n';
  });
}

// Leaves the app for 1 to 300 frames, then either returns to it or, about three times in a
// hundred, starts a new launch on the same folder with no foreground event.
void StressRun::backgroundTrip() {
  Step s;
  s.what = What::Background;
  guarded(s, [this](Step&) {
    session_->background();
    finger_.lifted();  // going away cancels the touch in progress
    if (trace_) *trace_ << "background\n";
    figures_.suspensions += 1;
    // Whatever the game holds in its settings is on disk already: a kill now loses nothing.
    const auto onDisk = KeyValueStore::readFile(session_->app().settings().path());
    if (onDisk != session_->app().settings().values()) fail("settings not saved when the app went to the background");
  });
  const int away = between(1, 300);
  for (int i = 0; i < away; ++i) {
    // While the engine is suspended touch() marks these presses as undelivered, so finger_ does
    // not hear of them.
    if (chance(0.02)) touch(What::Press, uniform(0, 480), uniform(0, 320));
    frame();
  }
  if (chance(0.03)) {
    launch(true);  // killed in the background; the next launch finds what was saved
    return;
  }
  Step f;
  f.what = What::Foreground;
  guarded(f, [this](Step&) {
    session_->foreground();
    if (trace_) *trace_ << "foreground\n";
  });
}

}  // namespace wl::stress
