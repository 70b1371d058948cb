/*
 * Advances particle effects once per Update by ageing and moving the live particles, then emitting
 * the new ones that have come due. The play state gates this: paused freezes everything, stopped
 * still moves particles but emits none. Timed emission and direct Emit calls both go through the
 * same spawning path, so they share one cap and one random generator.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/gameobject.h"
#include "platform/time.h"

namespace platform {
namespace {

constexpr Vec3 kGravity{0, -9.81f, 0};  // metres per second squared

}  // namespace

void ParticleSystem::Play() {
  if (state_ == State::Playing) return;
  // Only a pause that interrupted playing resumes mid-cycle; pausing a stopped system and then
  // playing it starts a fresh cycle.
  const bool resume = state_ == State::Paused && stateBeforePause_ == State::Playing;
  state_ = State::Playing;
  if (resume) return;
  time_ = 0;
  emissionDebt_ = 0;
}

void ParticleSystem::Stop() { state_ = State::Stopped; }

void ParticleSystem::Pause() {
  if (state_ == State::Paused) return;
  stateBeforePause_ = state_;
  state_ = State::Paused;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  RandomGenerator& random = Engine::Current().Get<ParticleRandom>().generator;
  const auto limit = static_cast<std::size_t>(std::max(0, maxParticles));
  for (int i = 0; i < count && particles_.size() < limit; ++i) particles_.push_back(Spawn(random));
}

bool ParticleSystem::isEmitting() const { return state_ == State::Playing && (loop || time_ < duration); }

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds) {
  if (state_ == State::Paused || seconds <= 0) return;
  MoveParticles(seconds);
  // Moving comes first, so expired particles free room under the cap and new ones are first drawn
  // at the emitter with age 0.
  if (state_ != State::Playing) return;
  RunEmission(seconds);
  // A finished one-shot counts as playing until its last particle dies.
  if (!isEmitting() && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::MoveParticles(float seconds) {
  const Vec3 pull = kGravity * gravityModifier * seconds;
  for (Particle& p : particles_) {
    // Velocity is updated before position, so this frame's gravity already affects the move.
    p.age += seconds;
    p.velocity += pull;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::RunEmission(float seconds) {
  // A one-shot cycle emits only for the part of the frame before its end.
  const double cycle = std::max(0.0f, duration);
  const double emitting = loop ? seconds : std::clamp(cycle - time_, 0.0, static_cast<double>(seconds));
  time_ += seconds;
  if (loop) time_ = cycle > 0 ? std::fmod(time_, cycle) : 0;
  else time_ = std::min(time_, cycle);

  // The tolerance keeps a whole number of particles owed (rate x time) from rounding down.
  emissionDebt_ += std::max(0.0f, emissionRate) * emitting;
  const double due = std::floor(emissionDebt_ + 1e-6);
  // The fraction carries over: at rate 10 and 0.016 s frames, the seventh frame reaches 1.12,
  // emits one and keeps 0.12. Particles refused by the cap are not owed later.
  emissionDebt_ -= due;
  Emit(static_cast<int>(due));
}

Particle ParticleSystem::Spawn(RandomGenerator& random) const {
  // Tilt is uniform in angle, not in solid angle, so directions crowd towards the axis.
  const float tilt = random.Range(0.0f, coneAngle) * mathf::kDeg2Rad;
  const float around = random.Range(0.0f, 360.0f) * mathf::kDeg2Rad;
  const Vec3 local{std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt)};
  Particle p;
  p.position = transform().position();
  p.velocity = transform().rotation() * local * startSpeed;
  p.lifetime = startLifetime;
  p.size = startSize;
  p.color = startColor;
  return p;
}

}  // namespace platform
