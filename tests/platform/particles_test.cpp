/*
 * Runs a particle system frame by frame, at 60 frames per second, and compares particle counts,
 * ages and positions with values worked out from rate, lifetime and speed. Most tests build a
 * silent emitter through MakeSystem, then start it with Play or spawn directly with Emit, and
 * advance it with Step. The counts depend on the frame numbers, so changing a rate, a lifetime or
 * a step count means working out the expected values again.
 */
#include "platform/particles.h"

#include <gtest/gtest.h>

#include "platform/gameobject.h"
#include "platform/random.h"
#include "platform/time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class ParticleSystemTest : public EngineTest {
 protected:
  // An emitter at rest, 30 particles per second once played (one every other frame).
  ParticleSystem& MakeSystem(float lifetime = 10) {
    GameObject* object = GameObject::Create("Smoke");
    // The object stays inactive while the fields are set, because activation is what starts a
    // system with playOnAwake on; switched off any later, it would already be playing.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->emissionRate = 30;
    system->startLifetime = lifetime;
    object->SetActive(true);
    return *system;
  }
};

TEST_F(ParticleSystemTest, EmissionRateSpawnsParticlesOverTime) {
  ParticleSystem& system = MakeSystem();
  Step(30);
  EXPECT_EQ(system.particleCount(), 0);
  system.Play();
  Step(60);
  EXPECT_EQ(system.particleCount(), 30);
  // The new rate applies to the running system: 30 more frames at 60 per second add 30 particles.
  // With a lifetime of 10 s none has died yet.
  system.emissionRate = 60;
  Step(30);
  EXPECT_EQ(system.particleCount(), 60);
}

TEST_F(ParticleSystemTest, EmitSpawnsAtOnceInAnyStateUpToTheLimit) {
  ParticleSystem& system = MakeSystem();
  system.Emit(4);
  EXPECT_EQ(system.particleCount(), 4);
  system.maxParticles = 10;
  // Four are alive already, so only six of these twenty fit under the limit of ten.
  system.Emit(20);
  EXPECT_EQ(system.particleCount(), 10);
  Step(10);
  EXPECT_EQ(system.particleCount(), 10);  // emitting is not playing
  EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSystem& system = MakeSystem(0.5f);
  system.Emit(5);
  // Half a second is 30 frames. The checks fall at frames 29 and 31, so rounding of the summed age
  // at frame 30 cannot decide the result.
  Step(29);
  EXPECT_EQ(system.particleCount(), 5);
  Step(2);
  EXPECT_EQ(system.particleCount(), 0);

  system.Play();  // the steady state holds rate x lifetime particles
  Step(120);
  EXPECT_NEAR(system.particleCount(), 15, 1);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLiveParticlesFinish) {
  ParticleSystem& system = MakeSystem(1);
  system.Play();
  Step(30);
  ASSERT_EQ(system.particleCount(), 15);
  system.Stop();
  EXPECT_FALSE(system.isPlaying());
  EXPECT_FALSE(system.isEmitting());
  Step(20);
  EXPECT_EQ(system.particleCount(), 15);  // the oldest is 50 frames old
  // Now 70 frames after Play: particles born in about the first ten frames have passed their 60
  // frames, the later ones still live.
  Step(20);
  EXPECT_GT(system.particleCount(), 0);
  EXPECT_LT(system.particleCount(), 15);
  // At frame 100 even the youngest, born by frame 30, is past its 60 frames.
  Step(30);
  EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, OneCycleEmitsForItsDurationThenStopsWhenEmpty) {
  ParticleSystem& system = MakeSystem(1);
  system.loop = false;
  system.duration = 0.5f;
  system.Play();
  // Emission ends at frame 30 with 15 particles out. At frame 40 none has reached its lifetime, so
  // the system no longer emits but still counts as playing.
  Step(40);
  EXPECT_EQ(system.particleCount(), 15);
  EXPECT_FALSE(system.isEmitting());
  EXPECT_TRUE(system.isPlaying());
  Step(60);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesMoveInWorldSpaceUnderGravity) {
  ParticleSystem& system = MakeSystem();
  // With no cone the particle leaves straight along +z, so 6 m/s for half a second gives z = 3.
  system.coneAngle = 0;
  system.startSpeed = 6;
  system.gravityModifier = 1;
  system.transform().SetPosition({0, 2, 0});
  system.Emit(1);
  system.transform().SetPosition({50, 50, 50});  // particles already out stay behind
  Step(30);
  const Particle& p = system.particles().at(0);
  EXPECT_NEAR(p.age, 0.5f, 1e-4f);
  EXPECT_NEAR(p.position.z, 3.0f, 1e-3f);
  EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
  EXPECT_LT(p.position.y, 2 - 1.0f);  // about 9.81 / 8 metres fallen
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-2f);
}

TEST_F(ParticleSystemTest, SpawnDirectionsStayInsideTheCone) {
  ParticleSystem& system = MakeSystem();
  system.coneAngle = 30;
  system.startSpeed = 1;
  system.transform().SetRotation(Quat::Euler(0, 90, 0));  // +z turned to +x
  system.Emit(200);
  for (const Particle& p : system.particles()) {
    // The speed is 1, so the component along the cone's axis is the cosine of the angle to it: at
    // least cos 30, about 0.866.
    EXPECT_GE(p.velocity.x, std::cos(30 * mathf::kDeg2Rad) - 1e-4f);
  }
}

TEST_F(ParticleSystemTest, PauseAndTimeScaleZeroFreezeParticles) {
  ParticleSystem& system = MakeSystem(1);
  system.Play();
  Step(20);
  system.Pause();
  const int frozen = system.particleCount();
  const float age = system.particles().at(0).age;
  // Twice the lifetime of one second: if ages still advanced, every particle would be gone.
  Step(120);
  EXPECT_EQ(system.particleCount(), frozen);
  EXPECT_EQ(system.particles().at(0).age, age);
  system.Play();
  EXPECT_TRUE(system.isPlaying());
  EXPECT_NEAR(system.time(), 20 / 60.0f, 1e-4f);  // resumed, not restarted

  Time::SetTimeScale(0);
  Step(120);
  EXPECT_EQ(system.particles().at(0).age, age);
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndActivatingReplaysOnAwake) {
  GameObject* object = GameObject::Create("Dust");
  object->SetActive(false);
  auto* system = object->AddComponent<ParticleSystem>();
  // playOnAwake keeps its default here, so activation alone starts the system.
  object->SetActive(true);
  EXPECT_TRUE(system->isPlaying());
  Step(30);
  EXPECT_GT(system->particleCount(), 0);
  object->SetActive(false);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->isPlaying());
  object->SetActive(true);
  EXPECT_TRUE(system->isPlaying());
  EXPECT_EQ(system->time(), 0);
}

TEST_F(ParticleSystemTest, EffectsDoNotShiftTheGameRandomNumbers) {
  const float first = Random::value();
  Random::InitState(1);
  ParticleSystem& system = MakeSystem();
  system.Play();
  system.Emit(50);
  Step(30);
  // Holds only while the fixture starts the generator in the state that InitState(1) gives; a draw
  // by Play, Emit or the steps would shift this value.
  EXPECT_EQ(Random::value(), first);
}

}  // namespace
