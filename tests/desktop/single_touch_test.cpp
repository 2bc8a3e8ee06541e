// One touch at a time on a real puzzle, through the SDL input router: the finger that picked a
// piece up keeps it whatever else touches the screen meanwhile, and the mouse events SDL makes up
// from a finger never arrive as a second touch.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdl/input_router.h"
#include "tests/puzzle/puzzle_visit.h"

namespace wl::testing {
namespace {

// The window: 480 x 320 points drawn at 960 x 640 pixels, as the puzzle sessions lay it out.
constexpr double kPointsWide = 480, kPointsHigh = 320;

class RoutedPuzzle {
 public:
  RoutedPuzzle() : dialog_(visit_.engine()), router_(visit_.engine(), dialog_, [] { return nullptr; }) {
    router_.setWindowGeometry(2, 2, 960, 640);
  }

  void finger(Uint32 type, SDL_FingerID id, Point at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = static_cast<float>(at.x / kPointsWide);
    e.tfinger.y = static_cast<float>(at.y / kPointsHigh);
    router_.handle(e);
  }
  void mouse(Uint32 type, Point at, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = static_cast<Sint32>(at.x);
      e.motion.y = static_cast<Sint32>(at.y);
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Sint32>(at.x);
      e.button.y = static_cast<Sint32>(at.y);
    }
    router_.handle(e);
  }

  PuzzleVisit& visit() { return visit_; }
  Point at(std::size_t slot) {
    Image* p = visit_.piece(slot);
    return {p->x, p->y};
  }
  // Where every piece but `except` lies now.
  std::map<std::size_t, std::pair<double, double>> othersThan(std::size_t except) {
    std::map<std::size_t, std::pair<double, double>> out;
    for (std::size_t k = 1; k <= visit_.def().pieces.size(); ++k)
      if (k != except) out[k] = {at(k).x, at(k).y};
    return out;
  }

 private:
  PuzzleVisit visit_{"puzzle1"};
  DialogInput dialog_;
  InputRouter router_;
};

struct Intruder {
  const char* name;
  std::function<void(RoutedPuzzle&)> meanwhile;
};

const Intruder kIntruders[] = {
    {"a second finger drags another piece",
     [](RoutedPuzzle& r) {
       const Point p2 = r.at(2);
       r.finger(SDL_FINGERDOWN, 7, p2);
       r.finger(SDL_FINGERMOTION, 7, {300, 60});
       r.finger(SDL_FINGERUP, 7, {300, 60});
     }},
    {"a second finger grabs the held piece",
     [](RoutedPuzzle& r) {
       r.finger(SDL_FINGERDOWN, 7, {200, 150});
       r.finger(SDL_FINGERMOTION, 7, {400, 250});
       r.finger(SDL_FINGERUP, 7, {400, 250});
     }},
    {"a second finger stays down past the first one's lift",
     [](RoutedPuzzle& r) {
       r.finger(SDL_FINGERDOWN, 7, r.at(3));
       r.finger(SDL_FINGERMOTION, 7, {420, 40});
     }},
    {"the mouse drags another piece",
     [](RoutedPuzzle& r) {
       const Point p2 = r.at(2);
       r.mouse(SDL_MOUSEBUTTONDOWN, p2);
       r.mouse(SDL_MOUSEMOTION, {300, 60});
       r.mouse(SDL_MOUSEBUTTONUP, {300, 60});
     }},
    {"the finger's own made-up mouse events",
     [](RoutedPuzzle& r) {
       r.mouse(SDL_MOUSEBUTTONDOWN, {200, 150}, SDL_TOUCH_MOUSEID);
       r.mouse(SDL_MOUSEMOTION, {330, 40}, SDL_TOUCH_MOUSEID);
       r.mouse(SDL_MOUSEBUTTONUP, {330, 40}, SDL_TOUCH_MOUSEID);
     }},
};

TEST(SingleTouch, TheFingerHoldingAPieceKeepsIt) {
  for (const Intruder& in : kIntruders) {
    SCOPED_TRACE(in.name);
    RoutedPuzzle r;
    const PieceSpec& spec = r.visit().def().pieces[0];
    r.finger(SDL_FINGERDOWN, 3, r.at(1));
    r.finger(SDL_FINGERMOTION, 3, {200, 150});
    const auto others = r.othersThan(1);
    in.meanwhile(r);
    // Fingers report fractions of the window in floats: a few millionths of a unit off.
    EXPECT_NEAR(r.at(1).x, 200, 1e-3);
    EXPECT_NEAR(r.at(1).y, 150, 1e-3);
    EXPECT_EQ(r.visit().engine().focus(), r.visit().piece(1)) << "the first finger still holds it";
    EXPECT_EQ(r.othersThan(1), others) << "nothing else was picked up";
    // The first finger carries on and drops the piece in its place.
    r.finger(SDL_FINGERMOTION, 3, spec.windowCentre);
    r.finger(SDL_FINGERUP, 3, spec.windowCentre);
    EXPECT_EQ(r.at(1).x, spec.snapPoint.x);
    EXPECT_EQ(r.at(1).y, spec.snapPoint.y);
    EXPECT_EQ(r.othersThan(1), others);
  }
}

TEST(SingleTouch, AFingersMadeUpMouseEventsAloneMoveNothing) {
  RoutedPuzzle r;
  const auto before = r.othersThan(0);
  r.visit().plays();
  const Point p1 = r.at(1);
  r.mouse(SDL_MOUSEBUTTONDOWN, p1, SDL_TOUCH_MOUSEID);
  r.mouse(SDL_MOUSEMOTION, {300, 100}, SDL_TOUCH_MOUSEID);
  r.visit().session().frames(3);
  r.mouse(SDL_MOUSEBUTTONUP, {300, 100}, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(r.othersThan(0), before);
  EXPECT_EQ(r.visit().engine().focus(), nullptr);
  EXPECT_TRUE(r.visit().plays().empty()) << "not even the pick-up sound";
  // The same press made by the real mouse does pick the piece up.
  r.mouse(SDL_MOUSEBUTTONDOWN, p1);
  r.mouse(SDL_MOUSEMOTION, {300, 100});
  EXPECT_EQ(r.at(1).x, 300);
}

}  // namespace
}  // namespace wl::testing
