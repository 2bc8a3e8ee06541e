/*
 * Plays the opening animation on a timeline of timers, then lets the first scene take over.
 * build() makes the pictures and schedules what follows: fades from 500 ms, blinks from 2700 ms
 * and handOff() last. The group made here outlives the animation: the scene manager's view moves
 * into it, and only the splash's own pictures are removed.
 */
#include "shell/splash.h"

#include "scenes/placement.h"
#include "shell/app.h"
#include "shell/rating.h"

namespace wl {

// The order counts: build() takes the pictures by position, the backdrop first, then open eyes,
// closed eyes and mouth.
const std::vector<std::string>& splashPictures() {
  static const std::vector<std::string> files{"splashscreen.jpg", "splasheyes.png", "splasheyesclosed.png",
                                              "splashmouth.png"};
  return files;
}

namespace {
constexpr const char* kBlinkSound = "splashblink.wav";
}  // namespace

std::vector<std::string> splashFiles() {
  std::vector<std::string> files = splashPictures();
  files.push_back(kBlinkSound);
  return files;
}

Splash::Splash(App& app, std::string firstScene) : app_(app), firstScene_(std::move(firstScene)) {}

void Splash::build() {
  Engine& e = app_.engine();
  group_ = e.newGroup(nullptr);
  group_->label = "splash";
  background_ = e.newImage(group_, splashPictures()[0], kBackdrop.width, kBackdrop.height);
  background_->x = centreOf(kBackdrop).x;
  background_->y = centreOf(kBackdrop).y;
  eyesOpen_ = e.newImage(group_, splashPictures()[1], 41, 14);
  eyesOpen_->x = 65;
  eyesOpen_->y = 69;
  eyesOpen_->alpha = 0;
  eyesClosed_ = e.newImage(group_, splashPictures()[2], 41, 14);
  eyesClosed_->x = 65;
  eyesClosed_->y = 70;
  eyesClosed_->visible = false;
  mouth_ = e.newImage(group_, splashPictures()[3], 43, 20);
  mouth_->x = 64;
  mouth_->y = 91;
  mouth_->alpha = 0;
  blinkSound_ = e.loadSound(kBlinkSound);

  subs_.add(e.addTimer(500, [this] {
    // The first scene's pictures are decoded while the splash plays.
    app_.stagewright().prepareScene(firstScene_);
    // Both fades end about 2000 ms after build(), well before the first blink.
    subs_.add(app_.engine().fadeTo(mouth_, 1, 1500));
    subs_.add(app_.engine().fadeTo(eyesOpen_, 1, 1500));
  }));
  // blink() flips the state, so the four calls close, open, close and open the eyes; an odd number
  // would leave them shut.
  for (double t : {2700.0, 2800.0, 3100.0, 3250.0}) subs_.add(e.addTimer(t, [this] { blink(); }));
  subs_.add(e.addTimer(kHandOffMs, [this] { handOff(); }));
}

void Splash::blink() {
  if (eyesAreOpen_) {
    eyesOpen_->visible = false;
    eyesClosed_->visible = true;
    eyesAreOpen_ = false;
    app_.engine().playSound(blinkSound_);
  } else {
    eyesOpen_->visible = true;
    eyesClosed_->visible = false;
    eyesAreOpen_ = true;
  }
}

void Splash::handOff() {
  Engine& e = app_.engine();
  // Where files come over a network, the splash stays on until the first scene's have all come
  // and its pictures are ready to be drawn.
  if (!app_.stagewright().readyToBuild(firstScene_)) {
    if (!waitListener_) {
      e.assets().want(app_.stagewright().sceneFiles(firstScene_));
      waitListener_ = e.addFrameListener([this] {
        if (!app_.stagewright().readyToBuild(firstScene_)) return;
        waitListener_.reset();
        handOff();
      });
    }
    return;
  }
  // From now on the splash group holds everything the scenes show.
  group_->insert(app_.stagewright().view());
  runRatingCheck(app_);
  // The blink sound is stopped before its handle is let go.
  e.stopAllSounds();
  blinkSound_.reset();
  for (Image* pic : {background_, eyesOpen_, eyesClosed_, mouth_}) pic->removeSelf();
  // The last blink is due at 3250 ms, before the hand-off, so blink() no longer needs these
  // pointers.
  background_ = eyesOpen_ = eyesClosed_ = mouth_ = nullptr;
  app_.stagewright().changeScene(firstScene_, "crossfade");
}

}  // namespace wl
