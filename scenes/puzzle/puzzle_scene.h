// One visit of a puzzle: the scene built from a PuzzleDefinition — picture, outline, frame,
// tray of pieces, back button, cover, figures and effects — played until the child leaves.
//
// The scene lives in its display group (scenes/scene_module_of.h) and dies with it, so its listeners
// and timers can never outlast the objects they move.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/particles.h"
#include "puzzles/puzzle_definition.h"
#include "scenes/puzzle/celebration.h"
#include "scenes/puzzle/finale.h"
#include "shell/scene_module.h"

namespace wl {

class App;

// The pictures every puzzle shows around its own.
inline constexpr const char* kBackgroundPicture = "back.jpg";
inline constexpr const char* kFramePicture = "puzzleback2.png";
inline constexpr const char* kBackButtonPicture = "back-button.png";

// Every picture a freshly built puzzle holds: background, outline, frame, pieces, back button,
// cover and figures (the particles' pictures come and go with their particles).
[[nodiscard]] std::vector<std::string> puzzlePictures(const PuzzleDefinition& def);
// The rest of what a puzzle loads while it runs: its sounds and its particles' pictures.
[[nodiscard]] std::vector<std::string> puzzleOtherFiles(const PuzzleDefinition& def);

class PuzzleScene {
 public:
  PuzzleScene(App& app, const PuzzleDefinition& def, Group& group);
  PuzzleScene(const PuzzleScene&) = delete;
  PuzzleScene& operator=(const PuzzleScene&) = delete;

  // The scene's `new`, after its group is made: sounds, objects, draw order, listeners.
  void build();

 private:
  struct Piece {
    const PieceSpec* table = nullptr;  // its row of the definition
    Image* image = nullptr;
    TouchListenerHandle touch;  // taken off when the piece is placed
    bool held = false;
    bool placed = false;  // the completion flag
    bool isFocus = false;
    double x0 = 0, y0 = 0;  // grab offset
  };
  enum Sound { Boing, Chime, Return, Applause, Button, kSoundCount };

  void makeObjects();
  void makeExtraEffects();
  void arrange();
  void listen();

  bool onPieceTouch(std::size_t index, const TouchEvent& e);
  // The snap test of a release, on the piece's centre: the snap, or home with the return sound.
  void judge(Piece& p);
  void snap(Piece& p);
  void complete();
  void runCompletionStep(const CompletionStep& s);
  bool onBackButtonTouch(const TouchEvent& e);
  void listenforback();
  void step();
  void pieceRules(Piece& p);
  void leave(double delayMs);
  void teardown();

  // The keyboard focus's order (scenes/puzzle/puzzle_focus.cpp).
  [[nodiscard]] std::vector<FocusTarget> focusOrder() const;

  // Tap-to-place (scenes/puzzle/puzzle_tap.cpp).
  // The piece picked up by a tap and waiting to be put down: held, not placed, not under a finger.
  [[nodiscard]] Piece* carriedPiece();
  // A press on p begins a stroke; any other piece carried goes home. True when p itself was
  // the carried one, so that this stroke, if a tap, puts it down.
  bool beginStroke(Piece& p, const TouchEvent& e);
  void followStroke(const TouchEvent& e);
  // The stroke ended at e without the finger ever going kTapSlop or further from the press.
  [[nodiscard]] bool tapped(const TouchEvent& e);
  // The carried piece put down by a tap: centred on the tap point, judged as a release there.
  void drop(Piece& p, const TouchEvent& e);
  // The frame overlay's listener: while a piece is carried, a tap anywhere a piece or the back
  // button does not take puts it down.
  bool onPictureTouch(const TouchEvent& e);

  Image* newPicture(const std::string& name, const std::string& file, double w, double h);
  [[nodiscard]] DisplayObject* find(const std::string& name) const;
  void raise(const std::string& name);
  void play(Sound s);

  App& app_;
  Engine& engine_;
  const PuzzleDefinition& def_;
  Group& group_;
  ParticleSystem particles_;
  Celebration celebration_;
  Finale finale_;

  std::array<SoundHandle, kSoundCount> sounds_;
  std::vector<Piece> pieces_;
  std::map<std::string, DisplayObject*> objects_;
  Image* frame_ = nullptr;
  Image* backButton_ = nullptr;
  bool complete_ = false;
  bool active_ = false;  // the back button is pressed
  bool leaving_ = false;
  // Tap-to-place: on, and the touch in progress as far as a tap is told from a drag by it.
  struct Stroke {
    Point from;
    bool strayed = false;   // went kTapSlop or further from where it began, on either axis
    bool dropping = false;  // began on the carried piece
  };
  bool tapToPlace_ = false;
  Stroke stroke_;
  // The frame listeners and the back button's touch listener, gone at the teardown.
  Subscriptions subs_;
  TimerHandle leaveTimer_;
};

}  // namespace wl
