#include "shell/splash.h"

#include "shell/app.h"
#include "shell/rating.h"

namespace wl {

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
  background_ = e.newImage(group_, splashPictures()[0], 693, 360);
  background_->x = -106.5 + 693 / 2.0;
  background_->y = -20 + 360 / 2.0;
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

  e.addTimer(500, [this] {
    // The first scene's pictures are decoded while the splash plays.
    app_.stagewright().prepareScene(firstScene_);
    app_.engine().fadeTo(mouth_, 1, 1500);
    app_.engine().fadeTo(eyesOpen_, 1, 1500);
  });
  for (double t : {2700.0, 2800.0, 3100.0, 3250.0}) e.addTimer(t, [this] { blink(); });
  e.addTimer(kHandOffMs, [this] { handOff(); });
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
        app_.engine().removeFrameListener(waitListener_);
        waitListener_ = 0;
        handOff();
      });
    }
    return;
  }
  // From now on the splash group holds everything the scenes show.
  group_->insert(app_.stagewright().view());
  runRatingCheck(app_);
  e.stopAllSounds();
  e.releaseSound(blinkSound_);
  for (Image* pic : {background_, eyesOpen_, eyesClosed_, mouth_}) pic->removeSelf();
  background_ = eyesOpen_ = eyesClosed_ = mouth_ = nullptr;
  app_.stagewright().changeScene(firstScene_, "crossfade");
}

}  // namespace wl
