// The rewards of the puzzle scene: the star burst of a snap, the bubbles that rise once the
// puzzle is complete, and the coloured splat with its pop when a bubble is touched.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/particles.h"

namespace wl {

class Celebration {
 public:
  static constexpr int kMaxBubbles = 20;

  struct Bubble {
    Image* image = nullptr;
    int speed = 1;  // units per frame, upwards
  };

  Celebration(Engine& engine, Group& group, ParticleSystem& particles);

  // The pictures and sounds the rewards load while the scene runs.
  [[nodiscard]] static std::vector<std::string> files();

  // Defines the three looks and makes the star-burst and splat emitters ("pop.wav" is loaded).
  void makeEffects(bool starsRemovedOffScreen);
  // Moves the star-burst emitter to p and starts it.
  void starBurst(Point p);
  // Once per frame while complete: perhaps a new bubble, then every bubble rises and is raised.
  void bubbleStep();
  // Every bubble stops listening to touches.
  void silenceBubbles();

  [[nodiscard]] const std::vector<Bubble>& bubbles() const { return bubbles_; }

 private:
  void makeBubble();
  void pop(Image& bubble, const TouchEvent& e);

  Engine& engine_;
  Group& group_;
  ParticleSystem& particles_;
  std::vector<Bubble> bubbles_;
  Subscriptions bubbleTouches_;
};

}  // namespace wl
