// Every vehicle drives the test track with the smart bot for ten minutes of game time
// without the physics blowing up: no NaN in any body, no body off the track or sunk
// below the terrain, no wheel torn off its fork. A run that ends (out of fuel, crash,
// finish) is raced again from a freshly loaded scene until the ten minutes are used,
// so every vehicle keeps starting, driving and crashing the whole time. The first run,
// on a stock vehicle, gets over every feature of the track to its run-out: a vehicle
// that cannot be driven over gentle hills, a climb and a jump is not fit to be sold.
//
// One case per vehicle so ctest runs them in parallel. The suite is "Soak" so slow
// (sanitizer) runs can leave it out with --gtest_filter=-Soak*.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controls/DriveBot.h"
#include "race/race_test_scene.h"
#include "scenes/DriveBotSetup.h"
#include "scenes/TestTrackScene.h"
#include "scenes/TrackProfile.h"

using namespace platform;

namespace {

constexpr int kVehicles = 30;
constexpr int kFrameRate = 60;
constexpr int kSoakFrames = 10 * 60 * kFrameRate;
// Metres: how far a body may stray sideways from the track's centre line, sink below
// the surface under it, or pass the track's ends.
constexpr float kSideSlack = 3;
constexpr float kBelowSurface = 3;
constexpr float kEndSlack = 5;
// How far a wheel may move from where it was built on its fork, in wheel radii: the
// axle joint gives a little on hard landings; a torn-off wheel goes much further.
constexpr float kWheelPlayPerRadius = 0.4f;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

struct WheelOnFork {
  Ref<GameObject> wheel, fork;
  float builtDistance = 0;
  float play = 0;  // metres
};

class SoakTest : public race_test::RaceTest, public testing::WithParamInterface<int> {
 protected:
  SoakTest() {
    const auto loaded = TrackProfile::Load(TrackProfile::File("testtrack"));
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    track = loaded.value;
    PlayerPrefs::SetInt("Car", GetParam());
    RegisterTestTrackScene();
  }

  // Loads the track afresh and notes where each wheel sits on its fork.
  void StartRun() {
    SceneManager::LoadScene(kTestTrackSceneName);
    engine.LoadPendingScene();
    gm = GameManager::instance();
    ASSERT_NE(gm, nullptr);
    Step();  // the race finds its vehicle on the first frame
    ASSERT_NE(gm->mc, nullptr);
    wheels.clear();
    Pair(gm->mc->frontWheels, gm->mc->frontForks);
    Pair(gm->mc->rearWheels, gm->mc->rearForks);
    ++runs;
  }

  void Pair(const std::vector<Ref<GameObject>>& wheelObjects, const std::vector<Ref<GameObject>>& forks) {
    ASSERT_EQ(wheelObjects.size(), forks.size());
    for (std::size_t i = 0; i < wheelObjects.size(); ++i) {
      const float distance = Distance(wheelObjects[i]->transform().position(), forks[i]->transform().position());
      const auto* tyre = wheelObjects[i]->GetComponent<SphereCollider>();
      ASSERT_NE(tyre, nullptr) << wheelObjects[i]->name();
      wheels.push_back({wheelObjects[i], forks[i], distance, tyre->radius() * kWheelPlayPerRadius});
    }
  }

  bool RunOver() const { return gm->isDead || gm->isFinish; }

  std::string BodyFault(const Rigidbody& body) const {
    const Vec3 p = body.position();
    if (!Finite(p) || !Finite(body.rotation()) || !Finite(body.velocity()) || !Finite(body.angularVelocity())) {
      return "has a non-finite pose or velocity";
    }
    if (std::abs(p.x) > track.width / 2 + kSideSlack) return "left the track sideways at x " + std::to_string(p.x);
    if (p.z < track.points.front().x - kEndSlack || p.z > track.endZ() + kEndSlack) {
      return "passed the track's end at z " + std::to_string(p.z);
    }
    if (p.y < track.HeightAt(p.z) - kBelowSurface) return "sank into the terrain at z " + std::to_string(p.z);
    return {};
  }

  // An empty text when every body is sound, else what is wrong with the first that is not.
  std::string Fault() const {
    for (const Rigidbody* body : FindObjectsOfType<Rigidbody>()) {
      if (const std::string fault = BodyFault(*body); !fault.empty()) return "'" + body->gameObject().name() + "' " + fault;
    }
    for (const WheelOnFork& pair : wheels) {
      if (!pair.wheel || !pair.fork) continue;
      const float distance = Distance(pair.wheel->transform().position(), pair.fork->transform().position());
      if (std::abs(distance - pair.builtDistance) > pair.play) {
        return "'" + pair.wheel->name() + "' is " + std::to_string(distance) + " m from its fork at z " +
               std::to_string(pair.fork->transform().position().z);
      }
    }
    return {};
  }

  TrackProfile track;
  std::vector<WheelOnFork> wheels;
  int runs = 0;
  float firstRunMetres = 0;  // how far the first run got before it ended
};

TEST_P(SoakTest, TenMinutesOnTheTestTrackKeepEveryBodySound) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  ASSERT_NE(DriveBotSetup::Add(DriveBot::Mode::Smart), nullptr);
  for (int frame = 0; frame < kSoakFrames; ++frame) {
    if (RunOver()) {
      if (runs == 1) firstRunMetres = gm->distancePlayer;
      ASSERT_NO_FATAL_FAILURE(StartRun());
    }
    Step();
    const std::string fault = Fault();
    ASSERT_TRUE(fault.empty()) << "run " << runs << ", " << static_cast<float>(frame) / kFrameRate << " s: " << fault;
  }
  EXPECT_GT(runs, 1) << "a ten-minute soak should outlast one tank of fuel";
  ASSERT_GT(firstRunMetres, 0);
  EXPECT_GE(firstRunMetres, track.Find("runout")->zStart) << "the first run ended early";
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakTest, testing::Range(0, kVehicles),
                         [](const testing::TestParamInfo<int>& vehicle) { return "Vehicle" + std::to_string(vehicle.param); });

}  // namespace
