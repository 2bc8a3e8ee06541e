/*
 * Builds a puzzle from its definition and runs it until the player leaves. build() loads sounds,
 * creates the objects, orders them and only then attaches listeners, since arranging and listening
 * need the objects. Touches set a piece's flags and position, and the per-frame step() reads those
 * flags to grow a held piece or send a loose one home. The snap of the last missing piece triggers
 * completion, which lets the bubbles and the finale run. Objects are reached by name through one
 * shared map, and names it lacks are skipped.
 */
#include "scenes/puzzle/puzzle_scene.h"

#include <iterator>
#include <utility>

#include "scenes/placement.h"
#include "scenes/puzzle/piece_rules.h"
#include "shell/app.h"
#include "shell/clock_seed.h"
#include "shell/leave_to.h"

namespace wl {

namespace {

// Same order as the Sound enum, because build() fills sounds_ by index and play() reads it by enum
// value; change both together.
constexpr const char* kSoundFiles[] = {"boing2.wav", "chime.wav", "return1.wav", "applause.wav", "button.wav"};
constexpr double kBackButtonLeaveMs = 200;
constexpr double kBackKeyLeaveMs = 100;

}  // namespace

// finale_ is constructed before objects_, so the lookup passed to it must not be called until the
// scene is built. The definition is kept by reference and has to outlive the scene.
PuzzleScene::PuzzleScene(App& app, const PuzzleDefinition& def, Group& group)
    : app_(app),
      engine_(app.engine()),
      def_(def),
      group_(group),
      particles_(app.engine(), group),
      celebration_(app.engine(), group, particles_),
      finale_(def.finaleStep, [this](const std::string& name) { return find(name); }),
      tapToPlace_(app.playOptions().tapToPlace) {}

void PuzzleScene::build() {
  for (int s = 0; s < kSoundCount; ++s) sounds_[s] = engine_.loadSound(kSoundFiles[s]);

  engine_.random().seed(seedSeconds(engine_.clockSeconds()));
  engine_.random().next();
  engine_.random().next();

  makeObjects();
  arrange();
  listen();
}

// Lists the pictures in the order makeObjects() creates them; a picture added there belongs here
// too.
std::vector<std::string> puzzlePictures(const PuzzleDefinition& def) {
  std::vector<std::string> files{kBackgroundPicture, def.outlineImage, kFramePicture};
  for (const PieceSpec& p : def.pieces) files.push_back(p.image);
  files.push_back(kBackButtonPicture);
  files.push_back(def.coverImage);
  for (const FinaleActor& f : def.figures) files.push_back(f.image);
  return files;
}

// Nothing removes duplicates: an image shared by two effects is listed twice.
std::vector<std::string> puzzleOtherFiles(const PuzzleDefinition& def) {
  std::vector<std::string> files(std::begin(kSoundFiles), std::end(kSoundFiles));
  for (std::string& f : Celebration::files()) files.push_back(std::move(f));
  for (const FinaleEffect& e : def.extraEffects)
    if (!e.look.image.empty()) files.push_back(e.look.image);
  return files;
}

// The name becomes the key for find(), so a second picture with the same name replaces the first
// in the map, though both remain in the group.
Image* PuzzleScene::newPicture(const std::string& name, const std::string& file, double w, double h) {
  Image* img = engine_.newImage(&group_, file, w, h);
  img->label = name;
  objects_[name] = img;
  return img;
}

void PuzzleScene::makeObjects() {
  Image* back = newPicture(object::kBackground, kBackgroundPicture, 387, 322);
  back->anchorX = back->anchorY = 0;
  back->x = 94;
  back->y = 0;

  Image* outline = newPicture(object::kOutline, def_.outlineImage, 385, 320);
  outline->x = 289;
  outline->y = 160;

  frame_ = newPicture(object::kFrameOverlay, kFramePicture, kBackdrop.width, kBackdrop.height);
  putAt(*frame_, kBackdrop);

  pieces_.reserve(def_.pieces.size());
  for (const PieceSpec& table : def_.pieces) {
    Piece p;
    // Points into the definition's own vector, which therefore must not change while the scene
    // lives.
    p.table = &table;
    // A piece is registered under its image file name, so buildOrder, completion steps and
    // relativeToPiece must use that name to reach it.
    p.image = newPicture(table.image, table.image, table.width, table.height);
    p.image->x = table.traySlot.x;
    p.image->y = table.traySlot.y;
    p.image->setScale(table.trayScale);
    pieces_.push_back(std::move(p));
  }

  backButton_ = newPicture(object::kBackButton, kBackButtonPicture, 60, 45);
  backButton_->x = 438;
  backButton_->y = 290;

  // Takes exactly the outline's place and size; a Show completion step can reveal it.
  Image* cover = newPicture(object::kCover, def_.coverImage, 385, 320);
  cover->x = 289;
  cover->y = 160;
  cover->visible = false;

  for (const FinaleActor& f : def_.figures) {
    Image* img = newPicture(f.name, f.image, f.width, f.height);
    img->anchorX = f.anchor.x;
    img->anchorY = f.anchor.y;
    img->x = f.position.x;
    img->y = f.position.y;
    img->visible = f.shownAtStart;
  }

  makeExtraEffects();
  celebration_.makeEffects(def_.starBurstRemovedOffScreen);
  // Registered like pictures so that buildOrder and completion steps can name them; an emitter
  // that was not made is left out.
  for (const char* name : {object::kStarBurst, object::kSplat})
    if (ParticleEmitter* e = particles_.emitter(name)) objects_[name] = e->object();
}

void PuzzleScene::makeExtraEffects() {
  for (const FinaleEffect& fx : def_.extraEffects) {
    // The look and the emitter are made first because attach() refers to both by name.
    particles_.defineLook(fx.lookName, fx.look);
    ParticleEmitter* e = particles_.newEmitter(fx.name, fx.position.x, fx.position.y, fx.rotation, fx.looping);
    particles_.attach(fx.name, fx.lookName, fx.rate, fx.timeMs);
    objects_[fx.name] = e->object();
  }
}

// Each name is brought to the front in turn, so buildOrder reads from back to front and its last
// entry ends on top.
void PuzzleScene::arrange() {
  for (const std::string& name : def_.buildOrder) raise(name);
}

void PuzzleScene::listen() {
  subs_.add(engine_.addFocusOrder([this] { return focusOrder(); }));
  subs_.add(engine_.addFrameListener([this] { listenforback(); }));
  subs_.add(
      backButton_->setTouchListener([this](DisplayObject&, const TouchEvent& e) { return onBackButtonTouch(e); }));
  // Each handle stays with its piece, not in subs_, so that snap() can take off one listener
  // alone. The listener captures an index, so pieces_ must keep its order from here on.
  for (std::size_t i = 0; i < pieces_.size(); ++i)
    pieces_[i].touch = pieces_[i].image->setTouchListener(
        [this, i](DisplayObject&, const TouchEvent& e) { return onPieceTouch(i, e); });
  if (tapToPlace_)
    subs_.add(frame_->setTouchListener([this](DisplayObject&, const TouchEvent& e) { return onPictureTouch(e); }));
  subs_.add(engine_.addFrameListener([this] { step(); }));
}

DisplayObject* PuzzleScene::find(const std::string& name) const {
  auto it = objects_.find(name);
  return it == objects_.end() ? nullptr : it->second;
}

void PuzzleScene::raise(const std::string& name) {
  if (DisplayObject* o = find(name)) o->toFront();
}

void PuzzleScene::play(Sound s) { engine_.playSound(sounds_[s]); }

// ---------------------------------------------------------------- pieces

bool PuzzleScene::onPieceTouch(std::size_t index, const TouchEvent& e) {
  Piece& p = pieces_[index];
  Image& img = *p.image;
  switch (e.phase) {
    case TouchPhase::Began: {
      // Taken up again to be put down, the carried piece has said its boing already.
      const bool carried = tapToPlace_ && beginStroke(p, e);
      img.toFront();
      engine_.setFocus(&img);
      // Must follow beginStroke(), which knows the carried piece by held without isFocus; setting
      // isFocus earlier would hide this piece from it.
      p.held = true;
      if (!carried) play(Boing);
      p.isFocus = true;
      // Keeps the grabbed point under the finger: pressed at 210 with the piece at 200, the offset
      // is 10, and a move to 250 puts the piece at 240.
      p.x0 = e.x - img.x;
      p.y0 = e.y - img.y;
      break;
    }
    case TouchPhase::Moved:
      if (p.isFocus) {
        img.x = e.x - p.x0;
        img.y = e.y - p.y0;
        if (tapToPlace_) followStroke(e);
      }
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      // Saved before the flag is cleared, because only a stroke that began on this piece can count
      // as a tap.
      const bool pressedHere = p.isFocus;
      if (p.isFocus) {
        engine_.setFocus(nullptr);
        p.isFocus = false;
      }
      // A cancelled touch leaves the piece where it is, still held; only a release is judged.
      if (e.phase != TouchPhase::Ended) break;
      // A tap picks the piece up, to stay held until the next tap; on the carried piece it
      // puts it down.
      if (tapToPlace_ && pressedHere && tapped(e)) {
        // On a pick-up tap dropping is false, so the piece stays held without focus, the state
        // carriedPiece() looks for.
        if (stroke_.dropping) drop(p, e);
        break;
      }
      judge(p);
      break;
    }
  }
  return true;
}

void PuzzleScene::judge(Piece& p) {
  if (pieces::insideSnapWindow({p.image->x, p.image->y}, p.table->windowCentre)) {
    snap(p);
  } else {
    // From the next step() on, pieceRules() shrinks the piece and glides it to its tray slot.
    p.held = false;
    play(Return);
  }
}

void PuzzleScene::snap(Piece& p) {
  Image& img = *p.image;
  img.x = p.table->snapPoint.x;
  img.y = p.table->snapPoint.y;
  celebration_.starBurst(p.table->snapPoint);
  play(Chime);
  p.touch.reset();
  // Set before the loops below, or this piece would be raised again and the puzzle could not
  // complete. held stays true, which keeps pieceRules() from gliding a placed piece back to the
  // tray.
  p.placed = true;

  if (p.table->raisesBackButton) backButton_->toFront();
  if (def_.frameOverPlacedPieces) {
    // Placed pieces sink below the frame; the ones still in play and the button stay above it.
    frame_->toFront();
    for (Piece& q : pieces_)
      if (!q.placed) q.image->toFront();
    backButton_->toFront();
  }

  for (const Piece& q : pieces_)
    if (!q.placed) return;
  complete();
}

void PuzzleScene::pieceRules(Piece& p) {
  Image& img = *p.image;
  if (p.held) {
    if (img.xScale < 1) img.setScale(pieces::grown(img.xScale));
    return;
  }
  // A returned piece rests at returnScale, which may differ from the trayScale it started with; at
  // or below returnScale the size is left alone.
  img.setScale(pieces::shrunk(img.xScale, def_.shrinkStep, p.table->returnScale));
  const Point at = pieces::glided({img.x, img.y}, p.table->traySlot);
  img.x = at.x;
  img.y = at.y;
}

// ---------------------------------------------------------------- completion and the frame

void PuzzleScene::complete() {
  // The bubbles and the finale start with the next step(), after the completion steps below have
  // set up their objects.
  complete_ = true;
  for (const CompletionStep& s : def_.completionSteps) runCompletionStep(s);
  play(Applause);
}

void PuzzleScene::runCompletionStep(const CompletionStep& s) {
  switch (s.kind) {
    case CompletionStep::Kind::Show:
    case CompletionStep::Kind::Hide:
      if (DisplayObject* o = find(s.target)) o->visible = s.kind == CompletionStep::Kind::Show;
      break;
    case CompletionStep::Kind::Raise:
      raise(s.target);
      break;
    case CompletionStep::Kind::StartEffect:
      particles_.start(s.target);
      break;
    case CompletionStep::Kind::PlaceEffect:
      for (const FinaleEffect& fx : def_.extraEffects) {
        if (fx.name != s.target || !fx.placedAtCompletion) continue;
        DisplayObject* e = find(fx.name);
        if (!e) continue;
        // The offset is the position itself, or is added to the named piece's: offset (10, -5)
        // with the piece at (200, 100) gives (210, 95). If that piece is not found, the effect
        // stays where it was.
        Point at = fx.completionPlace.offset;
        if (!fx.completionPlace.relativeToPiece.empty()) {
          const DisplayObject* piece = find(fx.completionPlace.relativeToPiece);
          if (!piece) continue;
          at.x += piece->x;
          at.y += piece->y;
        }
        e->x = at.x;
        e->y = at.y;
      }
      break;
  }
}

void PuzzleScene::step() {
  particles_.update();
  if (complete_) celebration_.bubbleStep();
  if (complete_) finale_.step();
  // Still runs after completion, when every piece is held, so a last piece snapped while growing
  // reaches full size.
  for (Piece& p : pieces_) pieceRules(p);
}

// ---------------------------------------------------------------- leaving

bool PuzzleScene::onBackButtonTouch(const TouchEvent& e) {
  Image& b = *backButton_;
  if (e.phase == TouchPhase::Began) {
    b.alpha = 0.5;
    active_ = true;
    engine_.setFocus(&b);
    play(Button);
    return true;
  }
  if (e.phase == TouchPhase::Moved && active_) {
    b.alpha = hitTest(b, e.x, e.y) ? 0.5 : 1;
    return true;
  }
  engine_.setFocus(nullptr);
  // Leaving takes a press that began on the button and a release on it; sliding off before letting
  // go abandons it.
  if (e.phase == TouchPhase::Ended && active_) {
    active_ = false;
    if (hitTest(b, e.x, e.y)) leave(kBackButtonLeaveMs);
  }
  return true;
}

void PuzzleScene::listenforback() {
  if (app_.globals().switchscene) leave(kBackKeyLeaveMs);
}

void PuzzleScene::leave(double delayMs) {
  // The first call wins, so its delay stands and a later request cannot start a second timer.
  if (leaving_) return;
  leaving_ = true;
  engine_.stopAllSounds();
  sounds_ = {};  // released in the order they were loaded
  particles_.cleanUp();
  teardown();
  leaveTimer_ = leaveTo(app_, "title", delayMs);
}

void PuzzleScene::teardown() {
  subs_.clear();
  // These handles are not in subs_, so clearing that does not remove them.
  for (Piece& p : pieces_) p.touch.reset();
  if (complete_) celebration_.silenceBubbles();
  // A piece or the button still holding the touch would swallow it to no purpose.
  if (DisplayObject* f = engine_.focus(); f && f->parent() == &group_) engine_.setFocus(nullptr);
}

}  // namespace wl
