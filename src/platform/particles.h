// Particle effects: emitters that spawn, move and retire particles on game time.
//
// A `ParticleSystem` is a behaviour on a game object. While it plays it emits
// `emissionRate` particles per second for `duration` seconds (over and over when
// `loop` is set); `Emit(n)` spawns n at once whatever the state. Particles leave the
// object's position in a cone around its +z, live `startLifetime` seconds and are then
// removed, so `particleCount` is the number alive. They are simulated in world space:
// moving the emitter does not drag particles already out. `Stop` ends emission and
// lets the live particles finish; `Pause` freezes everything; `Clear` removes them.
//
// Simulation runs in the system's Update on scaled game time (a paused game freezes
// its effects). Deactivating the object stops and clears the system; activating it
// again plays it from the start when `playOnAwake` is set. Spawn directions come from
// a generator of the engine's own, seeded from the engine seed, so visual effects never
// shift the random numbers game code draws. A renderer backend draws `particles()`.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/random.h"

namespace platform {

struct Particle {
  Vec3 position;       // world space, metres
  Vec3 velocity;       // metres per second
  float age = 0;       // seconds since it was emitted
  float lifetime = 0;  // seconds it lives
  float size = 1;      // metres across
  Color color;
};

class ParticleSystem : public Behaviour {
 public:
  float duration = 5;           // seconds of one emission cycle
  bool loop = true;             // start a new cycle when one ends
  bool playOnAwake = true;      // play whenever the object becomes active
  float emissionRate = 10;      // particles per second while emitting
  float startLifetime = 5;      // seconds
  float startSpeed = 5;         // metres per second along the spawn direction
  float startSize = 1;          // metres
  Color startColor;             // white
  float gravityModifier = 0;    // times the world's gravity, 9.81 m/s² down
  float coneAngle = 25;         // degrees: spawn directions lie within this angle of the object's +z
  int maxParticles = 1000;      // emission beyond this many live particles is dropped

  // Starts emitting from the start of a cycle; resumes a paused system; no effect while playing.
  void Play();
  // Ends emission; live particles go on until their lifetime is over.
  void Stop();
  void Pause();
  // Removes every live particle.
  void Clear();
  // Spawns `count` particles now, in any state (while paused they wait with the rest).
  void Emit(int count);

  // Playing: emitting, or a finished non-looping cycle whose particles still live.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isEmitting() const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current emission cycle.
  float time() const { return static_cast<float>(time_); }
  const std::vector<Particle>& particles() const { return particles_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };

  void Simulate(float seconds);
  void MoveParticles(float seconds);
  void RunEmission(float seconds);
  Particle Spawn(RandomGenerator& random) const;

  State state_ = State::Stopped;
  State stateBeforePause_ = State::Stopped;
  double time_ = 0;          // seconds into the cycle
  double emissionDebt_ = 0;  // fractional particles owed by the emission rate
  std::vector<Particle> particles_;
};

// The generator behind particle spawn directions (see above).
class ParticleRandom : public EngineService {
 public:
  explicit ParticleRandom(Engine& engine) : generator(engine.config().seed ^ 0x5bd1e995u) {}
  RandomGenerator generator;
};

}  // namespace platform
