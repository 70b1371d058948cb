// Airtime and flips, jump by jump. The vehicle hangs in empty space; its wheels' ground
// detectors are told when it is on the ground, so a jump lasts exactly as long as the
// case says and the stunt bookkeeping is seen on its own (the detectors themselves are
// tested on real ground in GroundDetect_test).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/race_test_scene.h"
#include "services/RecordingServicesKit.h"

using namespace platform;

namespace {

class StuntsTest : public race_test::RaceTest {
 protected:
  StuntsTest() { flatGround = false; }

  void SetUp() override {
    RecordingServicesKit::InstallWithManager(engine, sent);
    RaceTrack track;
    track.vehicleSpawn = {0, 200, 0};
    Build(0, track);
    Advance(GameManager::kCountdownSeconds + 0.05);
    Touch(true);  // the first ground contact: airtime counts from now on
    StepOnce();
    ASSERT_TRUE(vehicle().firstGround);
    Advance(1);  // the first landing's label hide has run
  }

  Motorcycle_Controller& vehicle() { return *gm->mc; }

  void Touch(bool onGround) {
    for (const auto& detector : vehicle().groundDetect) detector->onGround = onGround;
  }
  // Frames until one more physics step has run.
  void StepOnce() {
    const double before = Time::clock().fixedTime;
    for (int i = 0; i < 4 && Time::clock().fixedTime == before; ++i) Step();
  }
  // Leaves the ground for `seconds` (spinning the chassis nose-up at `spin` rad/s), then lands.
  void Jump(float seconds, float spin = 0) {
    Touch(false);
    while (vehicle().onAirTime < seconds - 1e-4f) {
      if (spin != 0) vehicle().body->SetAngularVelocity({-spin, 0, 0});
      Step();
    }
    vehicle().body->SetAngularVelocity(Vec3::zero());
    Touch(true);
    StepOnce();
  }
  RecordingServicesKit::Sent sent;
};

struct AirtimeCase {
  float seconds;
  int paid;
  const char* label;  // "": the label keeps the text it had
  bool yeah, frequentFlyer;  // yeah: the jump got past the first slope
};

TEST_F(StuntsTest, EachJumpShowsAndPaysItsAirtime) {
  const AirtimeCase cases[] = {
      {1.06f, 0, "", false, false},
      {1.16f, 1, "AIRTIME\n+ 1 coins", false, false},
      {3.02f, 25, "AWESOME AIRTIME\n+ 25 coins", true, false},
      {9.02f, 142, "AMAZING AIRTIME\n+ 142 coins", true, true},
  };
  for (const AirtimeCase& c : cases) {
    SCOPED_TRACE(c.seconds);
    StopAllSounds();
    sent = {};
    vehicle().bonusText->text = "before";
    const int cashBefore = gm->cash;
    Jump(c.seconds);
    EXPECT_EQ(gm->cash - cashBefore, c.paid);
    EXPECT_EQ(gm->tally.airtimeCoins, cashBefore + c.paid) << "everything so far came from airtime";
    EXPECT_EQ(vehicle().bonusText->text, *c.label ? c.label : "before");
    EXPECT_TRUE(vehicle().bonusText->enabled()) << "shown until shortly after the landing";
    EXPECT_EQ(gui().crowdFX->isPlaying(), c.yeah) << "the crowd cheers the landing of a jump that drew a yeah";
    EXPECT_EQ(sent.Unlocked("the_frequent_flyer"), c.frequentFlyer);
    Advance(1);
    EXPECT_FALSE(vehicle().bonusText->enabled());
  }
}

TEST_F(StuntsTest, FlipsPayInTheAirAndExactlyTwoMakeTheAcrobat) {
  for (const int flips : {2, 3}) {
    SCOPED_TRACE(flips);
    sent = {};
    const int cashBefore = gm->cash;
    Touch(false);
    while (vehicle().flipCount < flips) {
      vehicle().body->SetAngularVelocity({-4, 0, 0});  // nose up: back flips
      Step();
      ASSERT_LT(vehicle().onAirTime, 20);
    }
    EXPECT_EQ(gm->cash - cashBefore, 50 * flips) << "paid at once, in the air";
    EXPECT_EQ(gm->tally.flips, flips + (flips == 3 ? 2 : 0));
    const int flipCoins = gm->cash;
    Jump(vehicle().onAirTime + 0.1f);
    EXPECT_GT(gm->cash, flipCoins) << "the airtime bonus at the landing";
    EXPECT_EQ(vehicle().flipCount, 0);
    EXPECT_EQ(sent.Unlocked("the_axle_acrobat"), flips == 2);
  }
}

}  // namespace
