// Particle effects: named looks (how a particle is born, moves, fades and grows), named emitters
// with looks attached, and one update per frame that only changes state; the backends draw the
// particles like any other picture.
//
// Units: positions in content units, speeds in units per second, angles in degrees clockwise
// with 0 = up, times in ms. Each particle is an Image of kind Particle born on top of the group
// the system was made for. A plain raise (toFront) draws over older particles; a raise with
// toFrontUnderNewerParticles stops below the particles born after the raised object. An emitter has
// a place in that group's draw order (an empty Group labelled with its name, whose x, y and
// rotation are the emitter's) but draws nothing itself.
//
// A particle's age is counted in frames and read as the time of that frame on the clock's grid:
// it dies in the first update at which it is at least its lifetime old (500 ms: the 15th).
//
// Lifetime: cleanUp() removes every particle, emitter and look and releases the emitters'
// sounds. The destructor releases sounds still held but never touches display objects, since
// the group they live in may already be gone.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/engine.h"

namespace wl {

// The settings of one look. A "variation" is a random amount in [0, variation) added to each
// particle's value at birth.
struct ParticleLook {
  enum class Shape { Point, Ring };

  std::string image;
  double width = 0, height = 0;

  double startSpeed = 0, speedVariation = 0;
  double speedChange = 0;  // units per second, per second; a negative speed travels backwards

  double direction = 0;  // central direction of travel
  double spread = 0;     // random spread around it; 360 = any direction

  double alpha = 1, alphaVariation = 0;
  double fadeIn = 0;          // opacity gained per second after birth until full (0 = none)
  double fadeOut = 0;         // opacity lost per second (0 = none) …
  double fadeOutDelayMs = 0;  // … from this long after birth

  double scale = 1, scaleVariation = 0;
  double scaleGrowth = 0;  // per second
  double maxScale = 0;     // largest scale the growth reaches; 0 = no limit

  // Downward pull: the particle's falling speed grows by this many units per frame, every frame.
  double weight = 0;

  double rotationSpread = 0;  // random start angle in [-spread / 2, spread / 2)
  double spin = 0;            // degrees per second

  Shape shape = Shape::Point;
  double ringRadius = 0;

  bool facesEmitter = false;            // turn each particle so that its top points at the emitter
  bool followsEmitterRotation = false;  // turn the direction of travel with the emitter
  bool removedOffScreen = false;        // remove a particle as soon as it lies wholly off screen
  double lifetimeMs = 1000;

  BlendMode blend = BlendMode::Normal;
  Color startColor{1, 1, 1, 1};  // tint of the particles born from now on
};

class ParticleSystem;

class ParticleEmitter {
 public:
  enum class StartMode { Normal, Burst };

  [[nodiscard]] const std::string& name() const { return name_; }
  // The emitter's place in the draw order; move and turn the emitter by moving and turning it.
  [[nodiscard]] Group* object() const { return object_; }
  [[nodiscard]] bool running() const { return running_; }
  [[nodiscard]] bool looping() const { return looping_; }
  [[nodiscard]] double scale() const { return scale_; }

 private:
  friend class ParticleSystem;
  struct Attachment {
    std::string look;
    double rate = 0;    // particles per second
    double timeMs = 0;  // emission time
    double elapsedMs = 0;
    std::int64_t emitted = 0;  // in the current emission time
    bool done = true;
  };

  std::string name_;
  Group* object_ = nullptr;
  bool looping_ = false;
  double scale_ = 1;
  SoundHandle sound_;  // plays when the emitter starts
  std::vector<Attachment> attachments_;
  bool running_ = false;
};

class ParticleSystem {
 public:
  ParticleSystem(Engine& engine, Group& birthGroup);
  ~ParticleSystem();
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;

  // Defines (or redefines) a look; emitters find it by name when they emit.
  void defineLook(const std::string& name, const ParticleLook& look);
  [[nodiscard]] const ParticleLook* look(const std::string& name) const;
  // Changes the tint of the particles a look gives birth to from now on.
  void setStartColor(const std::string& look, Color c);

  // Makes a named emitter in the birth group, on top of it (a second emitter of the same name
  // replaces the first).
  ParticleEmitter* newEmitter(const std::string& name, double x, double y, double rotation, bool looping);
  [[nodiscard]] ParticleEmitter* emitter(const std::string& name) const;
  void attach(const std::string& emitter, const std::string& look, double rate, double timeMs);
  void setScale(const std::string& emitter, double scale);
  // Loads a sound that plays, on any free channel, every time the emitter starts.
  void setSound(const std::string& emitter, const std::string& file);

  // Normal: emits at its rates for its emission time from the next update on. Burst: emits at
  // once, at the emitter, as many particles of each look as that look's rate.
  void start(const std::string& emitter, ParticleEmitter::StartMode mode = ParticleEmitter::StartMode::Normal);
  void stop(const std::string& emitter);

  // One frame (1000 / 30 ms): every particle ages, moves, fades, grows and turns, and the dead
  // or off-screen ones are removed; then running emitters give birth to what falls due.
  void update();

  void cleanUp();

  // The live particles, oldest first (for checks).
  [[nodiscard]] std::vector<Particle*> particles() const;
  [[nodiscard]] std::size_t particleCount() const { return live_.size(); }

 private:
  struct Live {
    Particle* obj = nullptr;
    double speed = 0, speedChange = 0;  // along (dirX, dirY)
    double dirX = 0, dirY = -1;
    double fallPerFrame = 0, weightPerFrame = 0;
    // Age in whole frames, read on the clock's own grid: summing 1000 / 30 ms a frame drifts
    // below the grid, and a 500 ms particle lived a frame longer than 500 ms.
    std::int64_t ageFrames = 0;
    double lifetimeMs = 0;
    double fadeIn = 0, fadeOut = 0, fadeOutDelayMs = 0;
    bool fadingIn = false;
    double ownScale = 1, growth = 0, maxScale = 0, emitterScale = 1;
    double spin = 0;
    bool removedOffScreen = false;
  };

  void spawn(const ParticleEmitter& e, const std::string& lookName, const ParticleLook& look);
  void advance(Live& p, double dtMs);
  [[nodiscard]] bool offScreen(const Particle& p) const;
  void releaseSoundOf(ParticleEmitter& e);
  void releaseSounds();

  Engine& engine_;
  Group& birthGroup_;
  std::map<std::string, ParticleLook> looks_;
  std::vector<std::unique_ptr<ParticleEmitter>> emitters_;
  std::vector<Live> live_;
};

}  // namespace wl
