/*
 * Makes and drives the rewards of a puzzle: a star burst at a given point, rising bubbles, and a
 * splat where a bubble is touched. makeEffects comes first, since the bursts refer by name to the
 * emitters and looks it defines. After that bubbleStep is called once per frame, and each bubble's
 * touch listener leads to pop.
 */
#include "scenes/puzzle/celebration.h"

#include "puzzles/puzzle_definition.h"
#include "scenes/puzzle/celebration_looks.h"

namespace wl {

namespace {

// A touch point in the scene group's own units (the group only ever moves, never turns).
Point toLocal(const Group& g, double x, double y) { return g.worldTransform().inverse().apply({x, y}); }

constexpr const char* kBubblePicture = "bubble.png";
constexpr const char* kPopSound = "pop.wav";

}  // namespace

std::vector<std::string> Celebration::files() {
  // The picture names are read from the looks themselves, so a changed look changes this list too.
  // The flag given to fairyDust does not affect its image.
  return {looks::fairyDust(false).image, looks::bigSplat().image, looks::smallSplats().image, kBubblePicture,
          kPopSound};
}

Celebration::Celebration(Engine& engine, Group& group, ParticleSystem& particles)
    : engine_(engine), group_(group), particles_(particles) {
  bubbles_.reserve(kMaxBubbles);
}

// The looks are defined before the emitters that attach them by name. The emitters' starting
// position is only provisional, as starBurst and pop move them before each start.
void Celebration::makeEffects(bool starsRemovedOffScreen) {
  particles_.defineLook(looks::kFairyDust, looks::fairyDust(starsRemovedOffScreen));
  particles_.defineLook(looks::kBigSplat, looks::bigSplat());
  particles_.defineLook(looks::kSmallSplats, looks::smallSplats());

  particles_.newEmitter(object::kStarBurst, 289, 160, 0, false);
  particles_.attach(object::kStarBurst, looks::kFairyDust, 30, 500);
  particles_.setScale(object::kStarBurst, 1);

  particles_.newEmitter(object::kSplat, 289, 160, 0, false);
  particles_.attach(object::kSplat, looks::kBigSplat, 1, 500);
  particles_.attach(object::kSplat, looks::kSmallSplats, 5, 500);
  particles_.setScale(object::kSplat, 0.45);
  particles_.setSound(object::kSplat, kPopSound);
}

void Celebration::starBurst(Point p) {
  if (ParticleEmitter* e = particles_.emitter(object::kStarBurst)) {
    e->object()->x = p.x;
    e->object()->y = p.y;
    particles_.start(object::kStarBurst);
  }
}

void Celebration::bubbleStep() {
  // Bubbles are never erased, even when popped, so the limit is 20 for the life of this object,
  // not 20 at a time. The size is tested first, so no random number is drawn once the limit is
  // reached.
  if (static_cast<int>(bubbles_.size()) < kMaxBubbles && engine_.random().between(1, 7) == 7) makeBubble();
  // A bubble made in this same frame moves at once. It starts at y 360, so at speed 2 it reaches y
  // 160 after 100 frames.
  for (Bubble& b : bubbles_) b.image->y -= b.speed;
  // A bubble goes over everything but the splats born after it.
  for (Bubble& b : bubbles_) b.image->toFrontUnderNewerParticles();
}

void Celebration::makeBubble() {
  Image* img = engine_.newImage(&group_, kBubblePicture, 32, 32);
  img->label = "bubble";
  img->x = engine_.random().between(103, 400);
  img->y = 360;
  bubbleTouches_.add(img->setTouchListener([this](DisplayObject& self, const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) pop(static_cast<Image&>(self), e);
    return true;
  }));
  bubbles_.push_back({img, engine_.random().between(1, 2)});
}

// One colour is drawn and given to both looks before the start, so the blot and its droplets
// match. The splat is placed at the touch point, not at the bubble's centre.
void Celebration::pop(Image& bubble, const TouchEvent& e) {
  const Color c = looks::splatColour(engine_.random().between(1, looks::kSplatColourCount));
  particles_.setStartColor(looks::kBigSplat, c);
  particles_.setStartColor(looks::kSmallSplats, c);
  if (ParticleEmitter* splat = particles_.emitter(object::kSplat)) {
    splat->object()->rotation = engine_.random().next() * 360.0;
    const Point at = toLocal(group_, e.x, e.y);
    splat->object()->x = at.x;
    splat->object()->y = at.y;
  }
  // The bubble is only hidden: bubbles_ still holds its pointer, and bubbleStep goes on moving it.
  bubble.visible = false;
  particles_.start(object::kSplat, ParticleEmitter::StartMode::Burst);
}

// Only the touch handles are dropped. The bubbles stay in the list and keep rising while
// bubbleStep is called, and a bubble made later would listen again.
void Celebration::silenceBubbles() { bubbleTouches_.clear(); }

}  // namespace wl
