/*
 * Checks how ground contact and time in the air turn into sounds and coins. The payout curve is
 * tested on its tuning data and the impact thresholds on a bare detector, while the garage case
 * builds a small scene and the remaining cases use a cliff race. There a vehicle starts parked,
 * drives off the edge and lands: airtime builds a bonus that reaches the race's cash at touchdown,
 * whereas a flip pays in mid-air. The landing clears the airtime counters, so their last values
 * must be captured during the flight.
 */
#include "vehicle/GroundDetect.h"

#include <gtest/gtest.h>

#include <string>

#include "vehicle/cliff_race_scene.h"

using namespace platform;

namespace {

using vehicle_test::CliffRace;

// The shipped stunt content gives the curve its numbers: 10 coins at 2 s, 32.5 at 3.5 s.
TEST(AirtimeBonusTest, CurveIsContinuousWithThreeSlopes) {
  // Nothing is paid at 1 s; from there the rate is 10 coins per second up to 2 s, 15 up to 3.5 s
  // and 20 beyond. So 3 s gives 10 + 15 * 1 = 25, and 9 s gives 32.5 + 20 * 5.5 = 142.5.
  struct Case {
    float seconds, coins;
  } const cases[] = {{1, 0}, {1.05f, 0.5f}, {1.15f, 1.5f}, {2, 10}, {3, 25}, {3.5f, 32.5f}, {9, 142.5f}};
  const AirtimeTuning& airtime = vehicle_test::Stunts().airtime;
  for (const Case& c : cases) EXPECT_NEAR(airtime.BonusAfter(c.seconds), c.coins, 1e-4f) << c.seconds;
}

class GroundDetectTest : public EngineTest {};

TEST_F(GroundDetectTest, ImpactSoundNeedsToPassItsThresholdStrictly) {
  GroundDetect& detector = *GameObject::Create("wheel")->AddComponent<GroundDetect>();
  detector.impactTreshold = 700;
  detector.impactTresholdLow = 300;
  // Both ends of the mild band are exclusive: 301 is mild and 701 is the full impact, but exactly
  // 700 is silent, being neither below nor above the upper threshold.
  struct Case {
    float impulseSq;
    const char* sound;
  } const cases[] = {{0, nullptr}, {300, nullptr}, {301, "impactMild"}, {700, nullptr}, {701, "impact"}};
  for (const Case& c : cases) {
    const char* sound = detector.ImpactSound(c.impulseSq);
    // A std::string must not be built from a null pointer, so "-" stands for silence on both
    // sides.
    EXPECT_EQ(std::string(sound ? sound : "-"), std::string(c.sound ? c.sound : "-")) << c.impulseSq;
  }
}

// The garage shows vehicles on a stand: their wheels still report the ground, but no
// landing sounds and no thresholds.
TEST_F(GroundDetectTest, InTheGarageTheWheelsReportGroundWithoutSounds) {
  // Captured by reference and set only when the scene builder runs during LoadPendingScene.
  Motorcycle_Controller* shown = nullptr;
  SceneManager::Register("Garage", [&shown] {
    GameObject::Create("stand")->AddComponent<MeshCollider>()->SetSharedMesh(vehicle_test::FlatStrip());
    const VehicleContent& content = vehicle_test::AllContent().front();
    // Starts half a metre above its rest height, so the wheels have to fall onto the stand to
    // report contact.
    GameObject* vehicle = Instantiate(*VehicleBuilder::PlayerTemplate(content, vehicle_test::Stunts()),
                                      {0, vehicle_test::RestHeight(content) + 0.5f, 0}, Quat::identity());
    shown = vehicle->GetComponent<Motorcycle_Controller>();
  });
  SceneManager::LoadScene("Garage");
  engine.LoadPendingScene();
  Advance(1);
  ASSERT_NE(shown, nullptr);
  for (const auto& detector : shown->groundDetect) {
    EXPECT_TRUE(detector->onGround);
    EXPECT_FALSE(detector->isGame) << "impact sounds only in a race";
  }
  EXPECT_FALSE(log.Contains("Impact Treshold : "));
}

TEST_F(CliffRace, ParkedVehicleIsOnTheGroundWithThresholdsFromItsMass) {
  StartOnPlateau();
  const float mass = vehicle().body->mass();
  EXPECT_TRUE(vehicle().isGround);
  EXPECT_FALSE(vehicle().inAir);
  EXPECT_TRUE(vehicle().firstGround);
  ASSERT_EQ(vehicle().groundDetect.size(), 2u);
  EXPECT_EQ(vehicle().rearGroundDetect.get(), vehicle().groundDetect.back().get());
  for (const auto& detector : vehicle().groundDetect) {
    EXPECT_TRUE(detector->isGame);
    // The limits grow with the square of the mass because they are compared with a squared
    // impulse: a mass of 10 gives 700 and 300.
    EXPECT_FLOAT_EQ(detector->impactTreshold, 7 * mass * mass);
    EXPECT_FLOAT_EQ(detector->impactTresholdLow, 3 * mass * mass);
  }
  EXPECT_TRUE(log.Contains("Impact Treshold : "));
}

// Falls off a 30 m plateau level: about 2.5 s in the air.
TEST_F(CliffRace, LongJumpShowsTheGrowingBonusAndPaysItOnLanding) {
  GameManager& race = StartOnPlateau();
  DriveOffTheEdge();
  const int coinsBefore = race.cash;
  float lastBonus = 0, lastAirTime = 0;
  bool labelShownAfterOneSecond = true, yeahPlayed = false;
  // Landing resets bonus and onAirTime to 0, so the callback keeps the last values seen in flight
  // for the payout checks.
  FlyHolding(0, [&] {
    lastBonus = vehicle().bonus;
    lastAirTime = vehicle().onAirTime;
    yeahPlayed = yeahPlayed || gui().yeahFX->isPlaying();
    if (lastAirTime > 1.05f) labelShownAfterOneSecond = labelShownAfterOneSecond && vehicle().bonusText->enabled();
  });
  ASSERT_FALSE(race.isDead);
  ASSERT_GT(lastAirTime, 2.1f);
  // This window keeps the flight on the middle slope; 2.5 s would earn 10 + 15 * 0.5 = 17.5, shown
  // and paid as 17 because the fraction is cut off.
  ASSERT_LE(lastAirTime, 3.5f);
  EXPECT_TRUE(labelShownAfterOneSecond);
  EXPECT_EQ(vehicle().bonusText->text, "AWESOME AIRTIME\n+ " + std::to_string(static_cast<int>(lastBonus)) + " coins");
  EXPECT_TRUE(yeahPlayed);
  EXPECT_TRUE(gui().crowdFX->isPlaying());
  EXPECT_EQ(race.cash - coinsBefore, static_cast<int>(lastBonus));
  EXPECT_EQ(race.HUDCoin->text, std::to_string(race.cash + race.balance));
  EXPECT_EQ(vehicle().bonus, 0);
  EXPECT_EQ(vehicle().onAirTime, 0);

  Advance(0.5);
  EXPECT_TRUE(vehicle().bonusText->enabled());
  Advance(0.4);
  EXPECT_FALSE(vehicle().bonusText->enabled());
}

TEST_F(CliffRace, BackFlipPaysFiftyCoinsInTheAir) {
  GameManager& race = StartOnPlateau();
  DriveOffTheEdge();
  const int coinsBefore = race.cash;
  Hold("TiltBackButton", true);
  // Stops at the first counted flip, so the payment is checked before the landing can add airtime
  // coins; the frame limit and inAir keep a missed flip from looping on.
  for (int i = 0; i < 300 && vehicle().flipCount == 0 && vehicle().inAir; ++i) Step();
  Hold("TiltBackButton", false);
  ASSERT_EQ(vehicle().flipCount, 1);
  EXPECT_TRUE(vehicle().inAir);
  EXPECT_EQ(race.cash - coinsBefore, 50);
  EXPECT_EQ(race.HUDCoin->text, std::to_string(race.cash + race.balance));

  FlyHolding(0);
  ASSERT_FALSE(race.isDead);
  EXPECT_EQ(vehicle().flipCount, 0);  // the paid landing closes the count
  // The flip's 50 stays paid, and the airtime bonus on top must exceed 10 coins, which takes more
  // than 2 s in the air.
  EXPECT_GT(race.cash - coinsBefore, 50 + 10);
}

}  // namespace
