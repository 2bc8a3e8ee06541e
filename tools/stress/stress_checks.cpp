// What a stress run checks after every event and frame, beyond the rules of the state itself:
// what the game opened and why, where it went, whether the back key led home, and leaving the app.
#include "tools/stress/stress_run.h"

namespace wl::stress {

namespace {

std::string describe(const OpenRequest& r) {
  switch (r.kind) {
    case OpenRequest::Url:
      return "the address " + r.target;
    case OpenRequest::StorePopup:
      return "the store pop-up for " + r.target;
    case OpenRequest::ReviewPrompt:
      return "the review prompt";
  }
  return "something";
}

}  // namespace

void StressRun::afterStep(const Step& s) {
  ReplaySession& session = *session_;
  Engine& e = session.engine();
  if (s.what != What::Frame) {
    figures_.events += 1;
    figures_.eventsPerScene[s.sceneBefore] += 1;
    ownTally_[s.sceneBefore] += 1;
    eventNo_ += 1;
    if (eventsLeft_ > 0) eventsLeft_ -= 1;
    stayEvents_ -= 1;
  } else {
    figures_.frames += 1;
  }
  // A dialog takes the touch in progress away from the game.
  if (!e.alerts().empty()) finger_.lifted();

  for (const std::string& what : checkState(session)) fail(what);
  checkOpenings(s);
  checkSceneChange(s);
  if (s.what == What::Frame) checkBackKeyDeadline();

  if (e.exitRequested() && !exited_) {
    exited_ = true;
    if (!(s.what == What::Alert && s.alertTitle == "Exit App" && s.button == 2))
      fail("the app ended without the exit dialog's yes");
  }

  const std::string scene = session.currentScene();
  if (scene != lastScene_) {
    figures_.sceneVisits += 1;
    if (scene == "title") titleCheckPending_ = true;
    stayEvents_ = scene == "title" ? between(20, 200) : between(500, 2500);
    lastScene_ = scene;
  }
  if (session.app().stagewright().currentGroup() != lastSceneGroup_) {
    finger_.sceneChanged();
    lastSceneGroup_ = session.app().stagewright().currentGroup();
  }
  (void)e.takeSoundEvents();
}

void StressRun::checkOpenings(const Step& s) {
  ReplaySession& session = *session_;
  for (const OpenRequest& r : session.takeOpened()) {
    bool allowed = false;
    if (r.kind == OpenRequest::ReviewPrompt) {
      allowed = s.sceneBefore == "main";  // asked once, at the hand-off of a launch
    } else if (s.what == What::Release && s.delivered && s.sceneBefore == "credits2") {
      allowed = true;  // a link of the parents screen
    } else if (s.what == What::Alert && s.button == 1 && s.alertButtons == 3) {
      allowed = true;  // the rating prompt's "Rate This App"
    } else if (s.what == What::Frame && s.sceneBefore == "title") {
      allowed = finger_.completed(findLabelled(session, "panelPicture"));
    }
    if (allowed)
      figures_.allowedOpenings += 1;
    else
      fail("opened " + describe(r) + " with no completed hold and no link");
  }
}

void StressRun::checkSceneChange(const Step& s) {
  Stagewright& sw = session_->app().stagewright();
  if (sw.getNextScene() != "credits2" || s.incomingBefore == "credits2") return;
  const bool held =
      s.what == What::Frame && s.sceneBefore == "title" && finger_.completed(findLabelled(*session_, "parentsButton"));
  if (!held) fail("the parents screen was asked for without a completed hold");
}

void StressRun::checkBackKeyDeadline() {
  if (backKeyFramesLeft_ < 0 || session_->engine().suspended()) return;
  Stagewright& sw = session_->app().stagewright();
  if (sw.getCurrScene() == "title" || sw.getNextScene() == "title") {
    backKeyFramesLeft_ = -1;
    return;
  }
  if (--backKeyFramesLeft_ < 0)
    fail("the back key did not lead back to the title (scene " + sw.getCurrScene() + ", asked for '" +
         sw.getNextScene() + "', " + (sw.busy() ? "busy" : "idle") + ", " +
         std::to_string(session_->engine().alerts().size()) + " dialogs)");
}

}  // namespace wl::stress
