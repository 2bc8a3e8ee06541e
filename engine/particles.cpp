/*
 * Turns named looks into moving particles. start() either spawns a burst on the spot or resets the
 * emitter's counters, after which update(), called once per frame, first moves and culls the live
 * particles and then spawns what has fallen due. spawn() copies the look's numbers into a Live
 * record, so redefining a look changes only later births. Live holds bare pointers to display
 * objects that other code may remove, hence the isRemoved() checks.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>

namespace wl {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadians = kPi / 180.0;
// Rates times times land on whole particles up to rounding; this keeps 30/s × 1/30 s at one.
constexpr double kCountSlack = 1e-6;

// Unit vector of a direction in degrees, 0 = up, clockwise on screen.
Point heading(double degrees) { return {std::sin(degrees * kRadians), -std::cos(degrees * kRadians)}; }

}  // namespace

ParticleSystem::ParticleSystem(Engine& engine, Group& birthGroup) : engine_(engine), birthGroup_(birthGroup) {}

ParticleSystem::~ParticleSystem() { releaseSounds(); }

void ParticleSystem::defineLook(const std::string& name, const ParticleLook& look) { looks_[name] = look; }

// The pointer leads into the map itself: redefining the look changes what it shows, and cleanUp()
// leaves it dangling.
const ParticleLook* ParticleSystem::look(const std::string& name) const {
  auto it = looks_.find(name);
  return it == looks_.end() ? nullptr : &it->second;
}

void ParticleSystem::setStartColor(const std::string& look, Color c) {
  auto it = looks_.find(look);
  if (it != looks_.end()) it->second.startColor = c;
}

// Particles of a replaced emitter live on, since they are children of the birth group and keep no
// link to their emitter. The returned pointer survives growth of emitters_, but not a second
// emitter of the same name or cleanUp().
ParticleEmitter* ParticleSystem::newEmitter(const std::string& name, double x, double y, double rotation,
                                            bool looping) {
  for (auto it = emitters_.begin(); it != emitters_.end(); ++it) {
    if ((*it)->name_ != name) continue;
    (*it)->object_->removeSelf();
    releaseSoundOf(**it);
    emitters_.erase(it);
    break;
  }
  auto e = std::make_unique<ParticleEmitter>();
  e->name_ = name;
  e->looping_ = looping;
  e->object_ = engine_.newGroup(&birthGroup_);
  e->object_->label = name;
  e->object_->x = x;
  e->object_->y = y;
  e->object_->rotation = rotation;
  emitters_.push_back(std::move(e));
  return emitters_.back().get();
}

ParticleEmitter* ParticleSystem::emitter(const std::string& name) const {
  for (const auto& e : emitters_)
    if (e->name_ == name) return e.get();
  return nullptr;
}

// A new attachment starts out done, so adding one to a running emitter emits nothing until the
// next start(). The look is kept by name and may be defined later.
void ParticleSystem::attach(const std::string& emitterName, const std::string& look, double rate, double timeMs) {
  if (ParticleEmitter* e = emitter(emitterName)) {
    ParticleEmitter::Attachment a;
    a.look = look;
    a.rate = std::max(0.0, rate);
    a.timeMs = timeMs;
    e->attachments_.push_back(a);
  }
}

void ParticleSystem::setScale(const std::string& emitterName, double scale) {
  if (ParticleEmitter* e = emitter(emitterName)) e->scale_ = scale;
}

void ParticleSystem::setSound(const std::string& emitterName, const std::string& file) {
  ParticleEmitter* e = emitter(emitterName);
  if (!e) return;
  releaseSoundOf(*e);  // before the new one loads, as the sound calls record it
  e->sound_ = engine_.loadSound(file);
}

void ParticleSystem::start(const std::string& emitterName, ParticleEmitter::StartMode mode) {
  ParticleEmitter* e = emitter(emitterName);
  if (!e) return;
  if (e->sound_) engine_.playSound(e->sound_);
  // Here the rate is a plain count (12 gives 12 particles, 0.5 gives none) and the emission time
  // is ignored. Marking the attachments done also ends an emission already under way.
  if (mode == ParticleEmitter::StartMode::Burst) {
    e->running_ = false;
    for (auto& a : e->attachments_) {
      a.done = true;
      const ParticleLook* lk = look(a.look);
      if (!lk) continue;
      const auto n = static_cast<std::int64_t>(std::floor(a.rate + kCountSlack));
      for (std::int64_t i = 0; i < n; ++i) spawn(*e, a.look, *lk);
    }
    return;
  }
  e->running_ = false;
  for (auto& a : e->attachments_) {
    a.elapsedMs = 0;
    a.emitted = 0;
    // Written as a negation so that NaN, like zero or a negative time, counts as finished.
    a.done = !(a.timeMs > 0);
    e->running_ = e->running_ || !a.done;
  }
}

void ParticleSystem::stop(const std::string& emitterName) {
  if (ParticleEmitter* e = emitter(emitterName)) {
    e->running_ = false;
    for (auto& a : e->attachments_) a.done = true;
  }
}

void ParticleSystem::update() {
  const double dtMs = kFrameMs;
  // Particles born in this update start still, at the emitter; the older ones move first.
  std::size_t kept = 0;
  // Survivors are packed towards the front in place, which keeps live_ oldest first.
  for (Live& p : live_) {
    if (p.obj->isRemoved()) continue;
    advance(p, dtMs);
    if (frameTime(p.ageFrames) >= p.lifetimeMs || (p.removedOffScreen && offScreen(*p.obj))) {
      p.obj->removeSelf();
      continue;
    }
    live_[kept++] = p;
  }
  live_.resize(kept);

  for (auto& e : emitters_) {
    if (!e->running_) continue;
    for (auto& a : e->attachments_) {
      if (a.done) continue;
      a.elapsedMs += dtMs;
      // Capping at the emission time keeps the last frame from overshooting: at 30/s for 50 ms,
      // the second frame stands at 66.7 ms but counts 50, so 1 particle is due in all, not 2.
      const double t = std::min(a.elapsedMs, a.timeMs);
      const auto due = static_cast<std::int64_t>(std::floor(a.rate * t / 1000.0 + kCountSlack));
      if (const ParticleLook* lk = look(a.look)) {
        for (std::int64_t i = a.emitted; i < due; ++i) spawn(*e, a.look, *lk);
      }
      // Counted even when the look is unknown, so defining it later doesn't release a backlog at
      // once.
      a.emitted = due;
      if (a.elapsedMs + 1e-9 >= a.timeMs) {
        if (e->looping_) {
          // The overshoot carries into the next round (66.7 - 50 leaves 16.7 ms), so loops don't
          // drift by part of a frame each time.
          a.elapsedMs -= a.timeMs;
          a.emitted = 0;
        } else {
          a.done = true;
        }
      }
    }
    e->running_ = std::any_of(e->attachments_.begin(), e->attachments_.end(),
                              [](const ParticleEmitter::Attachment& a) { return !a.done; });
  }
}

// Takes five random draws, or six for a Ring, in a fixed order; the angle is drawn even when
// facesEmitter replaces it. Reordering or skipping one changes every later value from the same
// seed.
void ParticleSystem::spawn(const ParticleEmitter& e, const std::string& lookName, const ParticleLook& look) {
  Random& rnd = engine_.random();
  const Group& at = *e.object_;
  const double es = e.scale_;

  Point pos{at.x, at.y};
  if (look.shape == ParticleLook::Shape::Ring) {
    const Point out = heading(rnd.next() * 360.0);
    pos.x += out.x * look.ringRadius * es;
    pos.y += out.y * look.ringRadius * es;
  }

  // Direction 90 with spread 40 gives 70 up to, but not including, 110.
  double dir = look.direction + (rnd.next() - 0.5) * look.spread;
  if (look.followsEmitterRotation) dir += at.rotation;

  Live p;
  const Point d = heading(dir);
  p.dirX = d.x;
  p.dirY = d.y;
  p.speed = (look.startSpeed + look.speedVariation * rnd.next()) * es;
  p.speedChange = look.speedChange * es;
  p.weightPerFrame = look.weight * es;
  p.lifetimeMs = look.lifetimeMs;
  p.fadeIn = look.fadeIn;
  p.fadeOut = look.fadeOut;
  p.fadeOutDelayMs = look.fadeOutDelayMs;
  p.growth = look.scaleGrowth;
  p.maxScale = look.maxScale;
  p.emitterScale = es;
  p.spin = look.spin;
  p.removedOffScreen = look.removedOffScreen;

  double alpha = std::clamp(look.alpha + look.alphaVariation * rnd.next(), 0.0, 1.0);
  p.fadingIn = look.fadeIn > 0 && alpha < 1;
  double own = std::max(0.0, look.scale + look.scaleVariation * rnd.next());
  // The cap applies to the particle's own scale, before the emitter's, and only to looks that
  // grow.
  if (p.maxScale > 0 && p.growth > 0) own = std::min(own, p.maxScale);
  p.ownScale = own;

  double angle = (rnd.next() - 0.5) * look.rotationSpread;
  const double towardX = at.x - pos.x, towardY = at.y - pos.y;
  // Inverse of heading(): an emitter straight below gives 180. A particle born exactly on the
  // emitter has no direction to face and keeps its random angle.
  if (look.facesEmitter && (towardX != 0 || towardY != 0)) angle = std::atan2(towardX, -towardY) / kRadians;

  Particle* obj = engine_.newParticle(&birthGroup_, look.image, look.width, look.height);
  obj->label = lookName;
  obj->x = pos.x;
  obj->y = pos.y;
  obj->alpha = alpha;
  obj->setScale(own * es);
  obj->rotation = angle;
  obj->tint = look.startColor;
  obj->blend = look.blend;
  p.obj = obj;
  live_.push_back(p);
}

void ParticleSystem::advance(Live& p, double dtMs) {
  const double dt = dtMs / 1000.0;
  Particle& o = *p.obj;
  ++p.ageFrames;

  p.speed += p.speedChange * dt;
  // Per frame, not scaled by dt: weight 0.5 drops a particle 0.5, then 1, then 1.5 units, 3 in
  // three frames.
  p.fallPerFrame += p.weightPerFrame;
  o.x += p.dirX * p.speed * dt;
  o.y += p.dirY * p.speed * dt + p.fallPerFrame;

  if (p.fadingIn) {
    o.alpha += p.fadeIn * dt;
    if (o.alpha >= 1) {
      o.alpha = 1;
      // Ends the fade-in for good; otherwise it would keep working against the fade-out.
      p.fadingIn = false;
    }
  }
  if (p.fadeOut > 0 && frameTime(p.ageFrames) >= p.fadeOutDelayMs) o.alpha = std::max(0.0, o.alpha - p.fadeOut * dt);

  if (p.growth != 0) {
    p.ownScale = std::max(0.0, p.ownScale + p.growth * dt);
    if (p.maxScale > 0 && p.growth > 0) p.ownScale = std::min(p.ownScale, p.maxScale);
    o.setScale(p.ownScale * p.emitterScale);
  }
  o.rotation += p.spin * dt;
}

bool ParticleSystem::offScreen(const Particle& p) const {
  const ContentArea& area = engine_.contentArea();
  const double left = area.screenOriginX(), top = area.screenOriginY();
  // Dividing by the scale turns screen size into content units: 1080 wide at scale 3 spans 360.
  // Bounds that just touch an edge still count as on screen, empty ones as off.
  const double right = left + area.screenWidth / area.scale, bottom = top + area.screenHeight / area.scale;
  const Bounds b = p.contentBounds();
  return b.empty || b.xMax < left || b.xMin > right || b.yMax < top || b.yMin > bottom;
}

// Emitter and look pointers handed out earlier dangle after this. Sounds go before emitters_ is
// cleared, because releaseSounds() walks that list.
void ParticleSystem::cleanUp() {
  for (Live& p : live_)
    if (!p.obj->isRemoved()) p.obj->removeSelf();
  live_.clear();
  releaseSounds();
  for (auto& e : emitters_)
    if (!e->object_->isRemoved()) e->object_->removeSelf();
  emitters_.clear();
  looks_.clear();
}

// May include objects removed elsewhere since the last update().
std::vector<Particle*> ParticleSystem::particles() const {
  std::vector<Particle*> out;
  out.reserve(live_.size());
  for (const Live& p : live_) out.push_back(p.obj);
  return out;
}

void ParticleSystem::releaseSoundOf(ParticleEmitter& e) { e.sound_.reset(); }

void ParticleSystem::releaseSounds() {
  for (auto& e : emitters_) releaseSoundOf(*e);
}

}  // namespace wl
