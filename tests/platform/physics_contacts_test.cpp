// Trigger and collision reports: the Enter/Stay/Exit sequence, who gets them, what a
// collision carries, and what happens when a collider leaves the world.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics_test_scene.h"
#include "platform/scene.h"

using namespace platform;

namespace {

using Entries = std::vector<std::string>;

class PhysicsContactsTest : public PhysicsTest {};

TEST_F(PhysicsContactsTest, TriggerPassedThroughReportsEnterStaysAndOneExitToBothSides) {
  BoxCollider* zone = StaticBox("zone", {0, 0, 0}, {2, 2, 2});
  zone->SetIsTrigger(true);
  auto* zoneLog = zone->gameObject().AddComponent<ContactLog>();
  Rigidbody* ball = Ball("ball", {0, 0, -3}, 0.25f);
  ball->SetUseGravity(false);
  ball->SetVelocity({0, 0, 5});  // 0.1 m per step; overlapping while |z| < 1.25
  auto* ballLog = ball->gameObject().AddComponent<ContactLog>();

  // At 5 m/s this carries the ball from z = -3 to 4.5, right through the zone and well out of it.
  Seconds(1.5f);

  ASSERT_GE(zoneLog->entries.size(), 3u);
  EXPECT_EQ(zoneLog->entries.front(), "TriggerEnter ball");
  EXPECT_EQ(zoneLog->entries.back(), "TriggerExit ball");
  EXPECT_EQ(zoneLog->Count("TriggerEnter ball"), 1);
  EXPECT_EQ(zoneLog->Count("TriggerExit ball"), 1);
  const long stays = zoneLog->Count("TriggerStay ball");
  // Enter is first, Exit is last and each occurs once, so if all the other entries are Stays the
  // whole sequence is proved.
  EXPECT_EQ(stays, static_cast<long>(zoneLog->entries.size()) - 2);  // nothing else, in order
  // The step that reports Enter has no Stay, so one is added to get the number of overlapping
  // steps; 25 to 27 pass, as the ball may meet the edges a step earlier or later.
  EXPECT_NEAR(stays + 1, 26, 1);  // 2.5 m of overlap at 0.1 m per step
  EXPECT_EQ(ballLog->Count("TriggerEnter zone"), 1);
  EXPECT_EQ(ballLog->Count("TriggerStay zone"), stays);
  EXPECT_EQ(ballLog->Count("TriggerExit zone"), 1);
  EXPECT_NEAR(ball->transform().position().z, 4.5f, 0.01f);  // a trigger never pushes
}

// Picks up what its object's triggers enter, the way the game collects coins.
class Collector : public ContactLog {
 public:
  // The entry is logged before the object is switched off. The coin therefore leaves the world
  // from inside a contact callback, which the delivery of reports has to cope with.
  void OnTriggerEnter(Collider& other) override {
    ContactLog::OnTriggerEnter(other);
    other.gameObject().SetActive(false);
  }
};

TEST_F(PhysicsContactsTest, TriggerOnAMovingBodyCollectsStaticTriggersOnce) {
  for (int i = 0; i < 3; ++i) {
    BoxCollider* coin = StaticBox("coin" + std::to_string(i), {0, 1, 2.0f + 2 * i}, {0.5f, 0.5f, 0.5f});
    coin->SetIsTrigger(true);
  }
  Rigidbody* body = Ball("vehicle", {0, 0, 0}, 0.1f);  // its solid ball passes below the coins
  body->SetUseGravity(false);
  body->SetVelocity({0, 0, 10});
  // The collector sits on the body's object while the trigger is on a child, so this also checks
  // that a child's trigger events reach the body.
  auto* collector = body->gameObject().AddComponent<Collector>();
  GameObject* items = GameObject::Create("ItemTrigger");
  items->transform().SetParent(&body->transform(), false);
  BoxCollider* reach = items->AddComponent<BoxCollider>();
  // Centred on the body, the box spans y from -1.5 to 1.5 and so takes in the coins, which lie
  // between 0.75 and 1.25.
  reach->SetSize({1, 3, 1});
  reach->SetIsTrigger(true);

  // The body covers 10 m, past the last coin at z = 6.
  Seconds(1);

  // The whole list is compared: a coin switched off on entry must give neither a Stay nor an Exit,
  // and none may be collected twice.
  EXPECT_EQ(collector->entries, (Entries{"TriggerEnter coin0", "TriggerEnter coin1", "TriggerEnter coin2"}));
  EXPECT_EQ(reach->attachedRigidbody(), body);
  EXPECT_EQ(GameObject::Find("coin1"), nullptr);  // collected: inactive
}

TEST_F(PhysicsContactsTest, ColliderLeavingTheWorldGetsAndGivesNoExitAndReentersFresh) {
  struct Case {
    const char* name;
    std::function<void(BoxCollider&)> leave;
    std::function<void(BoxCollider&)> come_back;
  };
  const std::vector<Case> cases = {
      {"disabled", [](BoxCollider& c) { c.SetEnabled(false); }, [](BoxCollider& c) { c.SetEnabled(true); }},
      {"deactivated", [](BoxCollider& c) { c.gameObject().SetActive(false); },
       [](BoxCollider& c) { c.gameObject().SetActive(true); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Objects of the previous case would overlap the new ball and add entries to its log.
    engine.DestroyAllObjects(true);
    BoxCollider* zone = StaticBox("zone", {0, 0, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->gameObject().AddComponent<ContactLog>();
    Rigidbody* ball = Ball("ball", {0, 0, 0}, 0.25f);
    ball->SetUseGravity(false);
    auto* ballLog = ball->gameObject().AddComponent<ContactLog>();
    // The ball rests in the middle of the zone without gravity, so the first step reports Enter
    // and the second Stay.
    FixedSteps(2);
    EXPECT_EQ(ballLog->entries, (Entries{"TriggerEnter zone", "TriggerStay zone"}));

    test.leave(*zone);
    FixedSteps(3);
    EXPECT_EQ(ballLog->entries.size(), 2u) << "no Exit and no Stay once the zone has left";

    test.come_back(*zone);
    FixedSteps(1);
    // Enter and not Stay: the pair was forgotten when the zone left, although the ball never
    // moved.
    EXPECT_EQ(ballLog->entries.back(), "TriggerEnter zone");
    EXPECT_EQ(zoneLog->entries.back(), "TriggerEnter ball");
  }
}

TEST_F(PhysicsContactsTest, DestroyedGroundLetsTheBodyFallWithoutFurtherReports) {
  BoxCollider* ground = Ground();
  Rigidbody* ball = Ball("ball", {0, 0.5f, 0}, 0.5f);
  auto* ballLog = ball->gameObject().AddComponent<ContactLog>();
  FixedSteps(5);
  ASSERT_EQ(ballLog->Count("CollisionEnter ground"), 1);

  Destroy(&ground->gameObject());
  FixedSteps(1);  // the destroy happens at the end of this frame
  // Counted after the step in which the ground goes, so reports from that step are allowed and
  // only later ones fail the test.
  const std::size_t seen = ballLog->entries.size();
  Seconds(0.5f);
  EXPECT_EQ(ballLog->entries.size(), seen);
  // Half a second of free fall is about 1.2 m, which takes the centre from 0.5 to about -0.7.
  EXPECT_LT(ball->transform().position().y, -0.5f);
}

TEST_F(PhysicsContactsTest, LandingImpulseGrowsWithDropHeightAndPointsIntoEachSide) {
  float previous = 0;
  for (const float height : {0.5f, 2.0f, 8.0f}) {
    SCOPED_TRACE(height);
    engine.DestroyAllObjects(true);
    auto* groundLog = Ground()->gameObject().AddComponent<ContactLog>();
    Rigidbody* ball = Ball("ball", {0, height + 0.5f, 0}, 0.5f);
    ball->SetMass(2);
    auto* ballLog = ball->gameObject().AddComponent<ContactLog>();
    // The time to fall the height, sqrt(2h / g), plus 0.2 s for the landing: for 2 m about 0.64 +
    // 0.2 s.
    Seconds(std::sqrt(2 * height / 9.81f) + 0.2f);

    ASSERT_EQ(ballLog->collisionEnters.size(), 1u);
    const Collision& landing = ballLog->collisionEnters.front();
    // Speed after a free fall. From 2 m it is about 6.3 m/s, so the 2 kg ball needs an impulse
    // near 12.5; the wide tolerance allows for the fixed steps.
    const float speed = std::sqrt(2 * 9.81f * height);
    EXPECT_NEAR(landing.impulse.y, 2 * speed, 0.25f * 2 * speed);  // the ground stops the ball: m v
    EXPECT_NEAR(landing.relativeVelocity.y, speed, 0.2f * speed);  // the ground rises towards the ball
    EXPECT_GT(landing.impulse.y, previous);
    previous = landing.impulse.y;
    ASSERT_FALSE(landing.contacts.empty());
    EXPECT_NEAR(landing.contacts.front().normal.y, 1, 1e-3f);
    EXPECT_NEAR(landing.contacts.front().point.y, 0, 0.05f);
    ASSERT_EQ(groundLog->collisionEnters.size(), 1u);
    // Each side gets the impulse that acts on itself: equal in size, up for the ball and down for
    // the ground.
    EXPECT_FLOAT_EQ(groundLog->collisionEnters.front().impulse.y, -landing.impulse.y);
    EXPECT_EQ(groundLog->collisionEnters.front().rigidbody, ball);
  }
}

TEST_F(PhysicsContactsTest, ReportNamesTheExactChildColliderOfACompoundBody) {
  auto* groundLog = Ground()->gameObject().AddComponent<ContactLog>();
  GameObject* car = GameObject::Create("car");
  car->transform().SetPosition({0, 0.8f, 0});  // the skid 5 cm above the ground
  auto* body = car->AddComponent<Rigidbody>();
  auto* carLog = car->AddComponent<ContactLog>();
  // Builds one box of the compound. The child has no Rigidbody of its own, so its collider belongs
  // to the car's body, while name, tag and layer stay the child's and can be told apart in the
  // report.
  const auto part = [&](const char* name, Vec3 local, const char* tag, int layer) {
    GameObject* child = GameObject::Create(name);
    child->transform().SetParent(&car->transform(), false);
    child->transform().SetLocalPosition(local);
    child->SetTag(tag);
    child->SetLayer(layer);
    child->AddComponent<BoxCollider>()->SetSize({1, 0.5f, 1});
    return child;
  };
  GameObject* high = part("roof", {0, 1, 0}, "Roof", LayerMask::Vehicle);
  GameObject* low = part("skid", {0, -0.5f, 0}, "Skid", LayerMask::Wheel);
  auto* lowLog = low->AddComponent<ContactLog>();
  auto* highLog = high->AddComponent<ContactLog>();

  Seconds(1.5f);

  ASSERT_FALSE(groundLog->collisionEnters.empty());
  const Collision& hit = groundLog->collisionEnters.front();
  EXPECT_EQ(hit.collider, low->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.gameObject->name(), "skid");
  EXPECT_EQ(hit.gameObject->tag(), "Skid");
  EXPECT_EQ(hit.gameObject->layer(), LayerMask::Wheel);
  EXPECT_EQ(hit.rigidbody, body);
  // The touched collider's object and its body's object both hear of it.
  EXPECT_EQ(lowLog->Count("CollisionEnter ground"), 1);
  EXPECT_EQ(carLog->Count("CollisionEnter ground"), 1);
  // Sharing a body is not enough: the roof never touched anything, so its object hears nothing.
  EXPECT_TRUE(highLog->entries.empty());
  EXPECT_NEAR(car->transform().position().y, 0.75f, 0.05f);  // resting on the skid
}

TEST_F(PhysicsContactsTest, TriggerSwitchedToSolidAtRunTimeStartsCarrying) {
  BoxCollider* floor = Ground("floor");
  floor->SetIsTrigger(true);
  Rigidbody* first = Ball("first", {0, 2, 0}, 0.5f);
  auto* firstLog = first->gameObject().AddComponent<ContactLog>();
  Seconds(1);
  // The ball fell through the floor, which as a trigger reports it but does not hold it.
  EXPECT_LT(first->transform().position().y, -1.0f);
  EXPECT_EQ(firstLog->Count("TriggerEnter floor"), 1);
  EXPECT_EQ(firstLog->Count("CollisionEnter floor"), 0);

  // The same collider is switched, not replaced, so the existing floor must change its behaviour.
  // A fresh ball tests it, since the first is already far below.
  floor->SetIsTrigger(false);
  Rigidbody* second = Ball("second", {3, 2, 0}, 0.5f);
  auto* secondLog = second->gameObject().AddComponent<ContactLog>();
  Seconds(1.5f);
  EXPECT_NEAR(second->transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(secondLog->Count("CollisionEnter floor"), 1);
  EXPECT_EQ(secondLog->Count("TriggerEnter floor"), 0);
}

}  // namespace
